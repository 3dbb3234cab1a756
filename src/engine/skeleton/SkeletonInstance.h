// One playing skeleton: its shared data, its pose and its animation state, advanced by a
// frame's time and posed for drawing. The world and interface skeleton components each hold
// one; it knows nothing of scenes, so it can be driven directly.
#pragma once

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string_view>

namespace Beatclash::Platform {

class SkeletonInstance {
 public:
    // Builds a fresh pose and animation state (no listeners, no tracks) in the set-up pose.
    explicit SkeletonInstance(std::shared_ptr<const SkeletonData> data);

    Skeleton& GetSkeleton() { return skeleton_; }
    const Skeleton& GetSkeleton() const { return skeleton_; }
    SkeletonAnimationState& GetState() { return state_; }
    const SkeletonAnimationState& GetState() const { return state_; }
    const SkeletonData& Data() const { return skeleton_.Data(); }

    // Advances the tracks by `seconds` (raising events), then poses the skeleton.
    void Advance(float seconds);
    // The same, leaving the pose for later: where nothing may look at the pose this frame (a
    // headless run), only time and events move; PoseIfPending poses it when it is looked at.
    void AdvanceUnposed(float seconds);
    void PoseIfPending() {
        if (posePending_) Pose();
    }
    // Poses the skeleton from the tracks as they stand, without moving time.
    void Pose();

 private:
    Skeleton skeleton_;
    SkeletonAnimationState state_;
    bool posePending_ = false;
};

}  // namespace Beatclash::Platform
