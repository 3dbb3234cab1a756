// A uniform face over a world skeleton on the same object: caches the runtime's objects,
// guards every call against a missing skeleton, and never restarts the animation already
// playing (SetAnimation) unless asked to (ResetAnimation). The battle's characters derive
// from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonWorldComponent.h"

#include <string>
#include <string_view>

namespace Beatclash::GamePlay {

class SetupAnimation : public Platform::CloneableComponent<SetupAnimation> {
 public:
    SetupAnimation() = default;
    // A copy finds its own object's skeleton; the cached pointers are not copied.
    SetupAnimation(const SetupAnimation& other) : CloneableComponent(other), IsEndDie(other.IsEndDie) {}

    bool IsEndDie = false;  // carried for the characters' owners; nothing here reads it

    Platform::SkeletonWorldComponent* mySkeletonAnimation = nullptr;
    Platform::Skeleton* mySkeleton = nullptr;
    Platform::SkeletonAnimationState* myAnimationState = nullptr;

    // Creation: finds the skeleton component on this object and keeps its skeleton and state.
    void Awake() override;
    // Start: listens to the animation state's events.
    void Start() override;

    virtual void SetFlipX(bool _value);
    virtual void SetFlipY(bool _value);
    virtual void SetSkin(std::string_view _nameSkin);
    // Receives every event of the animations; does nothing here.
    virtual void Event(Platform::SkeletonTrackEntry& _entry, const Platform::EventData& _event);
    // Sets `_name` on track 0 unless it is already playing there (its time is left alone).
    virtual void SetAnimation(std::string_view _name, bool _loop);
    // Sets `_name` on track 0 even when it is playing, so it starts over.
    virtual void ResetAnimation(std::string_view _name, bool _loop);
    virtual void SetTimeScale(float _timeScale);
    // The skeleton's time scale, or -1 without a skeleton component.
    virtual float GetTimeScale();

    void SetAttachment(std::string_view slotName, std::string_view nameAttachment);

    // The name of the animation on track 0, or empty.
    std::string_view CurrentAnimationName() const;
    // The duration in seconds of an animation of this skeleton, 0 when it has none by that name.
    float GetAnimationDuration(std::string_view nameAnim) const;

 protected:
    void FindSkeleton();

 private:
    int eventListener_ = 0;
};

}  // namespace Beatclash::GamePlay
