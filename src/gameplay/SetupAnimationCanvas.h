// A uniform face over an interface skeleton on the same object (menus, shop, locks): guards
// every call against a missing component, keeps the component's starting animation and
// initial skin in step with what it plays, and can rebuild it from scratch.
#pragma once

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"

#include <string_view>

namespace Beatclash::GamePlay {

class SetupAnimationCanvas : public Platform::CloneableComponent<SetupAnimationCanvas> {
 public:
    SetupAnimationCanvas() = default;
    SetupAnimationCanvas(const SetupAnimationCanvas& other) : CloneableComponent(other) {}

    Platform::SkeletonInterfaceComponent* mySkeletonGraphic = nullptr;

    void Awake() override;
    void Start() override;

    // Listens to the component's animation events (again after a rebuild).
    virtual void InitEvent();
    // Wears the skin from the set-up pose and makes it the component's initial skin.
    virtual void SetSkin(std::string_view _name);
    virtual void Event(Platform::SkeletonTrackEntry& _entry, const Platform::EventData& _event);
    // Plays `_name` on track 0 unless it is already the component's starting animation.
    virtual void SetAnimation(std::string_view _name, bool _value);
    // Rebuilds the component (its pose, tracks and listeners), then plays `_name` from the start.
    virtual void DoResetAnimation(std::string_view _name, bool _loop);

 protected:
    void FindGraphic();
};

}  // namespace Beatclash::GamePlay
