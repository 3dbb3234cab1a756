// An on/off switch: a click flips it, its check graphic shows while it is on, and
// onValueChanged reports each change. Toggles in one ToggleGroup are exclusive: turning one
// on turns the others off (and, unless the group allows it, the one that is on stays on).
#pragma once

#include <vector>

#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace Beatclash::Platform {

class Graphic;
class ToggleGroup;

class Toggle : public CloneableComponent<Toggle, Selectable> {
 public:
    Toggle() = default;
    Toggle(const Toggle& other) = default;

    bool IsOn() const { return isOn_; }
    // Sets the state; `notify` false changes it without calling onValueChanged.
    void SetIsOn(bool on, bool notify = true);

    // Shown while on, hidden while off (its object is not touched, only the graphic).
    Graphic* CheckGraphic() const { return check_; }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    UiEvent<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& copies) override;

 private:
    friend class ToggleGroup;
    void ShowCheck();

    bool isOn_ = false;
    Graphic* check_ = nullptr;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public CloneableComponent<ToggleGroup> {
 public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : CloneableComponent(other), allowSwitchOff_(other.allowSwitchOff_) {}

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    // The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;

 private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace Beatclash::Platform
