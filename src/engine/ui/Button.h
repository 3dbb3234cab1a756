// A button: a click (press and release on it) calls onClick; presses and releases are also
// reported, for press feedback such as a shrink while held.
#pragma once

#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace Beatclash::Platform {

class Button : public CloneableComponent<Button, Selectable> {
 public:
    Button() = default;
    Button(const Button& other) = default;

    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    // Clicks the button in code when it is interactable (as a press and release would).
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace Beatclash::Platform
