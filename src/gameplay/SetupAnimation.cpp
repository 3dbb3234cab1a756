/*
 * Looks up the skeleton objects on this object and routes skin, attachment and animation calls to
 * them. FindSkeleton fills the three cached pointers at Awake; SetAnimation and ResetAnimation run
 * it again while the component is missing, so a skeleton that turns up later is still found.
 * Methods that test only mySkeletonAnimation can use mySkeleton as well, because FindSkeleton
 * never leaves the first set without the second.
 */
#include "gameplay/SetupAnimation.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"

namespace Beatclash::GamePlay {

using Platform::SkeletonWorldComponent;

void SetupAnimation::FindSkeleton() {
    mySkeletonAnimation = GetGameObject().GetComponent<SkeletonWorldComponent>();
    mySkeleton = mySkeletonAnimation ? mySkeletonAnimation->GetSkeleton() : nullptr;
    myAnimationState = mySkeletonAnimation ? mySkeletonAnimation->GetAnimationState() : nullptr;
    // A component whose skeleton file did not load counts as missing.
    if (!mySkeleton) mySkeletonAnimation = nullptr;
}

void SetupAnimation::Awake() { FindSkeleton(); }

void SetupAnimation::Start() {
    // An id of 0 means not yet listening, so a second Start adds no second listener. A copy begins
    // at 0 too and registers for itself.
    if (!myAnimationState || eventListener_ != 0) return;
    eventListener_ = myAnimationState->AddEventListener(
        [this](Platform::SkeletonTrackEntry& entry, const Platform::EventData& event) { Event(entry, event); });
}

void SetupAnimation::SetFlipX(bool _value) {
    if (mySkeleton && mySkeleton->FlipX() != _value) mySkeleton->SetFlipX(_value);
}

void SetupAnimation::SetFlipY(bool _value) {
    if (mySkeleton && mySkeleton->FlipY() != _value) mySkeleton->SetFlipY(_value);
}

void SetupAnimation::SetSkin(std::string_view _nameSkin) {
    if (!mySkeletonAnimation) return;
    if (!mySkeleton->SetSkin(_nameSkin)) {
        Platform::LogWarning("Skeleton has no skin " + std::string(_nameSkin));
    }
    // This also runs after a failed lookup, so an unknown skin name still puts the slots back to
    // their setup pose.
    mySkeleton->SetSlotsToSetupPose();
    mySkeletonAnimation->Refresh();
}

void SetupAnimation::Event(Platform::SkeletonTrackEntry&, const Platform::EventData&) {}

void SetupAnimation::SetAttachment(std::string_view slotName, std::string_view nameAttachment) {
    if (!mySkeletonAnimation) {
        Platform::LogWarning("Skeleton null--");
        return;
    }
    if (!mySkeleton->SetAttachment(slotName, nameAttachment)) {
        Platform::LogWarning("Skeleton has no attachment " + std::string(nameAttachment) + " in slot " +
                             std::string(slotName));
    }
}

void SetupAnimation::SetAnimation(std::string_view _name, bool _loop) {
    if (!mySkeletonAnimation) FindSkeleton();
    if (_name.empty() || !mySkeletonAnimation) return;
    // The name alone decides: asking for the animation already playing with a different `_loop`
    // leaves its looping as it was.
    if (CurrentAnimationName() == _name) return;
    myAnimationState->SetAnimation(0, _name, _loop);
}

void SetupAnimation::ResetAnimation(std::string_view _name, bool _loop) {
    if (!mySkeletonAnimation) FindSkeleton();
    if (_name.empty() || !mySkeletonAnimation) return;
    myAnimationState->SetAnimation(0, _name, _loop);
}

void SetupAnimation::SetTimeScale(float _timeScale) {
    if (mySkeletonAnimation) mySkeletonAnimation->SetTimeScale(_timeScale);
}

float SetupAnimation::GetTimeScale() { return mySkeletonAnimation ? mySkeletonAnimation->GetTimeScale() : -1.0f; }

// Empty stands both for no animation state and for nothing on track 0. SetAnimation turns away
// empty names before comparing, so it never takes this result for a match.
std::string_view SetupAnimation::CurrentAnimationName() const {
    const auto* entry = myAnimationState ? myAnimationState->GetCurrent(0) : nullptr;
    return entry ? entry->Name() : std::string_view();
}

float SetupAnimation::GetAnimationDuration(std::string_view nameAnim) const {
    return mySkeleton ? mySkeleton->Data().GetAnimationDuration(nameAnim) : 0.0f;
}

}  // namespace Beatclash::GamePlay
