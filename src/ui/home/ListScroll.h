// Scrolls a list's content inside its viewport: dragged by the pointer (a press on a row's
// background reaches it), stepped a row at a time with the Up and Down keys while shown, or
// by the mouse wheel turned over it (a step per notch).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Beatclash::Platform {
class RectTransform;
}

namespace Beatclash::UI::HomeUI {

class ListScroll : public Platform::CloneableComponent<ListScroll>, public Platform::PointerHandler {
 public:
    enum class Axis { Vertical, Horizontal };

    Platform::RectTransform* content = nullptr;
    Axis axis = Axis::Vertical;
    float viewportLength = 800.0f;  // canvas units of the list shown at once
    float contentLength = 0.0f;     // set by the list when it lays its rows out
    float keyStep = 150.0f;

    ListScroll() = default;
    ListScroll(const ListScroll& other) : CloneableComponent(other) {}

    bool IsInteractable() const override { return true; }
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    void Update() override;

    // Moves to `offset` (0 the top, or the left), clamped to the content.
    void ScrollTo(float offset);
    float Offset() const;

 private:
    float lastPointer_ = 0.0f;
};

}  // namespace Beatclash::UI::HomeUI
