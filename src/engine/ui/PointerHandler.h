// What an interface widget implements to receive the pointer. The pointer router finds the
// topmost graphic under a press and gives the press to the nearest handler on that graphic's
// object or its parents, if that handler is interactable.
#pragma once

#include <string_view>

#include "base/Vec2.h"

namespace Beatclash::Platform {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};       // canvas units, centre origin, y up
    Vec2 pressPosition{};  // where this press began
    double timeMs = 0.0;
};

class PointerHandler {
 public:
    virtual ~PointerHandler() = default;
    virtual bool IsInteractable() const = 0;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // A press and release on the same handler.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The pointer moved while pressed on this handler.
    virtual void OnDrag(const PointerEventData&) {}

    // Text fields: a press on them takes the keyboard focus; a press elsewhere ends it.
    virtual bool WantsFocus() const { return false; }
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual void OnTextInput(std::string_view /*utf8*/) {}
};

}  // namespace Beatclash::Platform
