// One playing skeleton: its shared data, its pose and its animation state, advanced by a
// frame's time and posed for drawing. The world and interface skeleton components each hold
// one; it knows nothing of scenes, so it can be driven directly.
#pragma once

#include "platform/Skeleton.h"
#include "platform/SkeletonAnimationState.h"
#include "platform/SkeletonData.h"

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
    // Poses the skeleton from the tracks as they stand, without moving time.
    void Pose();

 private:
    Skeleton skeleton_;
    SkeletonAnimationState state_;
};

}  // namespace Beatclash::Platform
