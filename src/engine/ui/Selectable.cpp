/*
 * Keeps the pressed and interactable state of a widget and shows it as a tint on a graphic.
 * Pointer callbacks and setters change the state and end in ApplyTint, which works the colour out
 * afresh from the current state. It also runs in every LateUpdate, which is how a change in a
 * canvas group above reaches the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Beatclash::Platform {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      interactable_(other.interactable_),
      targetGraphic_(other.targetGraphic_) {}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Otherwise a widget switched off in mid-press would look pressed when switched on again.
    if (!interactable) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    // Covers two cases: a switched-off widget returns false, and an unattached one, which has no
    // parents to ask, returns its own switch.
    if (!interactable_ || !IsAttached()) return interactable_;
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && !group->Interactable()) return false;
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (targetGraphic_) return targetGraphic_;
    if (!IsAttached()) return nullptr;
    // Components are only ever added behind the others, so the first graphic found stays the
    // first: looked up once, not in every frame's tint.
    if (!foundGraphic_) foundGraphic_ = GetGameObject().GetComponent<Graphic>();
    return foundGraphic_;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    graphic->SetStateTint(!IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor));
}

void Selectable::OnCloned(const CloneMap& copies) {
    if (!targetGraphic_) return;
    // The copy tints the copied graphic, not the template's.
    auto found = copies.find(&targetGraphic_->GetGameObject());
    // A target outside the copied objects becomes null, and TargetGraphic then falls back to the
    // first graphic on the copy itself.
    targetGraphic_ = found != copies.end() ? found->second->GetComponent<Graphic>() : nullptr;
}

}  // namespace Beatclash::Platform
