/*
 * Turns pointer events into calls on interface handlers. Route looks up the press for the event's
 * pointer id; a Down finds its handler through HandlerAt and records it, and later Move and Up
 * events go to that recorded handler wherever the pointer is by then. Keyboard focus is kept apart
 * from presses and changes on Down. Presses and focus hold raw pointers, so a destroy listener
 * calls Forget to drop those that belong to a destroyed object.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Beatclash::Platform {
namespace {

// PointerHandler is not a Component, so the cast goes across to the other base of the widget. A
// handler that is no component, or is not attached, yields null and so never matches in Forget.
const GameObject* ObjectOf(const PointerHandler* handler) {
    const auto* component = dynamic_cast<const Component*>(handler);
    return component && component->IsAttached() ? &component->GetGameObject() : nullptr;
}

// The nearest enabled handler on the object or its parents.
PointerHandler* NearestHandler(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->IsEnabled()) return handler;
        }
    }
    return nullptr;
}

}  // namespace

PointerRouter::PointerRouter(Engine& engine) : engine_(engine) {
    hook_ = engine.AddHook(FrameHook::PointerRouting, [this] { Route(engine_.GetInput().PointerEvents()); });
    destroyListener_ = engine.Scenes().AddDestroyListener([this](GameObject& object) { Forget(object); });
}

// Both callbacks capture this, so they must be gone before the router is; the engine has to
// outlive it.
PointerRouter::~PointerRouter() {
    engine_.RemoveHook(hook_);
    engine_.Scenes().RemoveDestroyListener(destroyListener_);
}

Graphic* PointerRouter::Raycast(Vec2 canvasPoint) {
    traversal_.Collect(engine_.Scenes(), graphics_);
    // Walks the collected graphics backwards, since the last one drawn lies on top. The list is
    // collected anew on each call, so changes made by an earlier event's handler count for the
    // next.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->RaycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(canvasPoint)) continue;  // masked away there
        if (it->graphic->Contains(canvasPoint)) return it->graphic;
    }
    return nullptr;
}

PointerHandler* PointerRouter::HandlerAt(Vec2 canvasPoint) {
    Graphic* hit = Raycast(canvasPoint);
    if (!hit) return nullptr;
    PointerHandler* handler = NearestHandler(hit->GetGameObject());
    // The search has already stopped at the nearest enabled handler. If that one is not
    // interactable the result is null, and no parent further up is tried, so a greyed-out button
    // inside a clickable panel does not press the panel.
    return handler && handler->IsInteractable() ? handler : nullptr;
}

void PointerRouter::Route(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& event : events) {
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.pointerId == event.pointerId; });
        PointerEventData data{event.pointerId, event.canvasPosition, event.canvasPosition, event.timeMs};
        switch (event.phase) {
            case PointerPhase::Down: {
                if (press != presses_.end()) {
                    // A release we never saw: end the old press without a click.
                    press->handler->OnPointerUp(data);
                    presses_.erase(press);
                }
                PointerHandler* handler = HandlerAt(event.canvasPosition);
                // Pressing the focused handler again keeps its focus. A press on anything else, or
                // on nothing, ends it, and the new handler takes over if it wants focus.
                if (handler != focused_) SetFocus(handler && handler->WantsFocus() ? handler : nullptr);
                if (!handler) break;
                presses_.push_back({event.pointerId, handler, event.canvasPosition});
                handler->OnPointerDown(data);
                break;
            }
            case PointerPhase::Move:
                if (press != presses_.end()) {
                    data.pressPosition = press->pressPosition;
                    press->handler->OnDrag(data);
                }
                break;
            case PointerPhase::Up: {
                if (press == presses_.end()) break;
                // Copied because erase invalidates the iterator. Erasing before the callbacks also
                // means that the press is already over when they run.
                const Press ended = *press;
                presses_.erase(press);
                data.pressPosition = ended.pressPosition;
                ended.handler->OnPointerUp(data);
                // The handler may have gone (a listener destroyed it): Forget removed it then.
                if (HandlerAt(event.canvasPosition) == ended.handler) ended.handler->OnPointerClick(data);
                break;
            }
        }
    }
}

void PointerRouter::DeliverText(std::string_view utf8) {
    if (focused_ && !utf8.empty()) focused_->OnTextInput(utf8);
}

void PointerRouter::SetFocus(PointerHandler* handler) {
    if (handler == focused_) return;
    PointerHandler* previous = focused_;
    // Switched before the callbacks, so Focused() called from OnFocusLost already returns the new
    // handler.
    focused_ = handler;
    if (previous) previous->OnFocusLost();
    if (focused_) focused_->OnFocusGained();
}

// Drops the pointers silently: a destroyed handler gets neither OnPointerUp nor OnFocusLost from
// here.
void PointerRouter::Forget(const GameObject& destroyed) {
    std::erase_if(presses_, [&](const Press& p) { return ObjectOf(p.handler) == &destroyed; });
    if (focused_ && ObjectOf(focused_) == &destroyed) focused_ = nullptr;
}

}  // namespace Beatclash::Platform
