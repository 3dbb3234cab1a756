/*
 * Keeps an on/off state, its check graphic and its group in step. Clicks and code go through
 * SetIsOn, which may refuse, then updates the graphic, lets the group switch the others off, and
 * reports last. The group holds plain pointers to its toggles, so each one joins and leaves
 * through SetGroup, OnCloned and OnDestroy.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Beatclash::Platform {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    if (!on && group_ && !group_->AllowSwitchOff() && group_->ActiveToggle() == this) {
        return;  // one of an exclusive group stays on
    }
    isOn_ = on;
    ShowCheck();
    // The others go off before this toggle reports: with A on, turning B on sends A's false, then
    // B's true.
    if (on && group_) group_->TurnedOn(*this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->Remove(*this);
    group_ = group;
    if (group_) {
        group_->Add(*this);
        // A toggle that joins while on wins over the one already on.
        if (isOn_) group_->TurnedOn(*this);
    }
}

void Toggle::ShowCheck() {
    if (check_) check_->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnDestroy() {
    // The group would otherwise keep a pointer to a destroyed toggle.
    if (group_) group_->Remove(*this);
    group_ = nullptr;
}

void Toggle::OnCloned(const CloneMap& copies) {
    Selectable::OnCloned(copies);
    if (check_) {
        auto found = copies.find(&check_->GetGameObject());
        check_ = found != copies.end() ? found->second->GetComponent<Graphic>() : nullptr;
    }
    if (group_) {
        // A copy inside the copied tree joins the copied group; otherwise the same group.
        ToggleGroup* group = group_;
        // The copied pointer never registered this toggle with the group, so it is cleared and
        // SetGroup does the joining.
        group_ = nullptr;
        auto found = copies.find(&group->GetGameObject());
        SetGroup(found != copies.end() ? found->second->GetComponent<ToggleGroup>() : group);
    }
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : toggles_) {
        if (toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::TurnedOn(Toggle& on) {
    for (Toggle* toggle : toggles_) {
        if (toggle != &on && toggle->IsOn()) {
            // Switch it off even in a group that keeps one on: `on` is the one now.
            toggle->isOn_ = false;
            // Writing isOn_ directly bypasses SetIsOn, so the graphic and the event are handled
            // here.
            toggle->ShowCheck();
            toggle->onValueChanged.Invoke(false);
        }
    }
}

}  // namespace Beatclash::Platform
