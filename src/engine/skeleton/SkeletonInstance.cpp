#include "engine/skeleton/SkeletonInstance.h"

namespace Beatclash::Platform {

SkeletonInstance::SkeletonInstance(std::shared_ptr<const SkeletonData> data) : skeleton_(data), state_(data) {}

void SkeletonInstance::Advance(float seconds) {
    state_.Update(seconds);
    Pose();
}

void SkeletonInstance::AdvanceUnposed(float seconds) {
    state_.Update(seconds);
    posePending_ = true;
}

void SkeletonInstance::Pose() {
    posePending_ = false;
    // Bones start from the set-up pose each frame so a bone no animation keys rests there.
    skeleton_.SetBonesToSetupPose();
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
}

}  // namespace Beatclash::Platform
