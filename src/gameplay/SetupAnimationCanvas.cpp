/*
 * Finds the skeleton component on its own object in Awake, hooks its animation events in Start,
 * then passes skin and animation requests on to it. While the cached pointer is null, requests do
 * nothing. Both animation methods retry the lookup first, so they can run before Awake; SetSkin
 * does not.
 */
#include "gameplay/SetupAnimationCanvas.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"

#include <string>

namespace Beatclash::GamePlay {

using Platform::SkeletonInterfaceComponent;

void SetupAnimationCanvas::FindGraphic() {
    mySkeletonGraphic = GetGameObject().GetComponent<SkeletonInterfaceComponent>();
    // A component whose skeleton file did not load counts as missing.
    if (mySkeletonGraphic && !mySkeletonGraphic->GetSkeleton()) mySkeletonGraphic = nullptr;
}

void SetupAnimationCanvas::Awake() { FindGraphic(); }

void SetupAnimationCanvas::Start() { InitEvent(); }

void SetupAnimationCanvas::InitEvent() {
    if (!mySkeletonGraphic) return;
    auto* state = mySkeletonGraphic->GetAnimationState();
    if (!state) return;
    // Goes through the virtual Event, so a subclass only overrides that. The lambda captures this,
    // so the object must outlive the listener.
    state->AddEventListener(
        [this](Platform::SkeletonTrackEntry& entry, const Platform::EventData& event) { Event(entry, event); });
}

void SetupAnimationCanvas::SetSkin(std::string_view _name) {
    if (!mySkeletonGraphic) return;
    auto* skeleton = mySkeletonGraphic->GetSkeleton();
    if (!skeleton) return;
    if (!skeleton->SetSkin(_name)) Platform::LogWarning("Skeleton has no skin " + std::string(_name));
    skeleton->SetSlotsToSetupPose();
    mySkeletonGraphic->initialSkinName = std::string(_name);
    mySkeletonGraphic->Refresh();
}

void SetupAnimationCanvas::Event(Platform::SkeletonTrackEntry&, const Platform::EventData&) {}

void SetupAnimationCanvas::SetAnimation(std::string_view _name, bool _value) {
    if (!mySkeletonGraphic) FindGraphic();
    if (_name.empty() || !mySkeletonGraphic) return;
    // Repeating the current name returns here even when _value differs; DoResetAnimation has no
    // such check and restarts it.
    if (mySkeletonGraphic->startingAnimation == _name) return;
    mySkeletonGraphic->startingAnimation = std::string(_name);
    mySkeletonGraphic->GetAnimationState()->SetAnimation(0, _name, _value);
}

void SetupAnimationCanvas::DoResetAnimation(std::string_view _name, bool _loop) {
    if (_name.empty()) return;
    if (!mySkeletonGraphic) FindGraphic();
    if (!mySkeletonGraphic) return;
    mySkeletonGraphic->Initialize(true);
    // Listeners went with the old state; attaching before SetAnimation lets them hear the new
    // track from its start.
    InitEvent();
    mySkeletonGraphic->startingAnimation = std::string(_name);
    if (auto* state = mySkeletonGraphic->GetAnimationState()) state->SetAnimation(0, _name, _loop);
}

}  // namespace Beatclash::GamePlay
