#include "ui/home/ListScroll.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

void ListScroll::OnPointerDown(const PointerEventData& data) {
    // Gives the first drag event a starting point, so the content does not jump.
    lastPointer_ = axis == Axis::Vertical ? data.position.y : data.position.x;
}

void ListScroll::OnDrag(const PointerEventData& data) {
    const float pointer = axis == Axis::Vertical ? data.position.y : data.position.x;
    // Content follows the finger: up moves a vertical list on, left a horizontal one.
    const float delta = axis == Axis::Vertical ? pointer - lastPointer_ : lastPointer_ - pointer;
    // Stored even when the scroll is clamped, so reversing at an end moves the content at once.
    lastPointer_ = pointer;
    ScrollTo(Offset() + delta);
}

void ListScroll::OnPointerClick(const PointerEventData& data) {
    // A press that moved further than this was a drag, not a tap.
    constexpr float TAP_SLOP = 16.0f;
    const Vec2 moved{data.position.x - data.pressPosition.x, data.position.y - data.pressPosition.y};
    if (onTap && moved.x * moved.x + moved.y * moved.y <= TAP_SLOP * TAP_SLOP) onTap(data.position);
}

void ListScroll::Update() {
    const Input& input = Engine::Current().GetInput();
    // The wheel turned over the list moves it a row's step per notch: up towards its start.
    const RectTransform* viewport = GetGameObject().transform.Rect();
    for (const WheelEvent& wheel : input.WheelEvents()) {
        if (viewport && !viewport->WorldRect().Contains(wheel.canvasPosition)) continue;
        ScrollTo(Offset() - wheel.lines * keyStep);
    }
    if (axis != Axis::Vertical || !keysScroll) return;
    if (input.GetKeyDown(Key::Down)) ScrollTo(Offset() + keyStep);
    if (input.GetKeyDown(Key::Up)) ScrollTo(Offset() - keyStep);
}

float ListScroll::Offset() const {
    if (!content) return 0.0f;
    // Horizontal content moves to negative x, hence the sign change: x = -120 reads as offset 120.
    return axis == Axis::Vertical ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

void ListScroll::ScrollTo(float offset) {
    if (!content) return;
    // Content of 1000 in a viewport of 800 scrolls at most 200. Shorter content gives 0, which
    // keeps the clamp's bounds in order.
    const float most = std::max(0.0f, contentLength - viewportLength);
    offset = std::clamp(offset, 0.0f, most);
    Vec2 position = content->AnchoredPosition();
    if (axis == Axis::Vertical)
        position.y = offset;
    else
        position.x = -offset;
    content->SetAnchoredPosition(position);
}

}  // namespace Beatclash::UI::HomeUI
