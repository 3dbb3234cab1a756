// The base of the interface widgets the player presses: an interactable switch (also turned
// off by any canvas group above it) and the tint its target graphic takes when pressed or
// disabled. Subclasses add what a press does.
#pragma once

#include "base/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Beatclash::Platform {

class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable itself and under no canvas group that turns interaction off.
    bool IsInteractable() const override;

    // The graphic that shows the state; by default the first graphic on the same object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    // Tints multiplied into the target graphic's colour.
    Color normalColor = Color::White();
    Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void OnCloned(const CloneMap& copies) override;

 protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void ApplyTint();

 private:
    bool interactable_ = true;
    bool pressed_ = false;
    Graphic* targetGraphic_ = nullptr;
    mutable Graphic* foundGraphic_ = nullptr;  // the object's own graphic; never copied
};

}  // namespace Beatclash::Platform
