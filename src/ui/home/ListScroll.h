// Scrolls a list's content inside its viewport: dragged by the pointer (a press on a row's
// background reaches it), stepped a row at a time with the Up and Down keys while shown, or
// by the mouse wheel turned over it (a step per notch). A press released where it began is a
// tap, handed to `onTap` (a list picks the row under it).
#pragma once

#include <functional>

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
    bool keysScroll = true;  // off for a list that moves a selection with the keys instead
    std::function<void(Platform::Vec2 canvasPoint)> onTap;

    ListScroll() = default;
    ListScroll(const ListScroll& other) : CloneableComponent(other) { onTap = nullptr; }

    bool IsInteractable() const override { return true; }
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    void OnPointerClick(const Platform::PointerEventData& data) override;
    void Update() override;

    // Moves to `offset` (0 the top, or the left), clamped to the content.
    void ScrollTo(float offset);
    float Offset() const;

 private:
    float lastPointer_ = 0.0f;
};

}  // namespace Beatclash::UI::HomeUI
