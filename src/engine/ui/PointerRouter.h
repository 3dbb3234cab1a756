// Delivers mouse and touch presses to the interface in the input step of every frame. A
// press goes to the topmost graphic under it that catches the pointer (raycast target, not
// under a canvas group that lets the pointer through); the nearest handler on that graphic's
// object or its parents gets it when interactable. Whatever is visibly on top takes the press:
// a pop-up's backdrop or a greyed-out button swallows it rather than let it fall through to a
// button hidden beneath. A release on the same handler is a click. Each finger is its own pointer.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/PointerHandler.h"

namespace Beatclash::Platform {

class Component;
class Engine;
class GameObject;
class Graphic;
class SceneManager;

class PointerRouter {
 public:
    // Routes `engine`'s pointer events from its PointerRouting step on.
    explicit PointerRouter(Engine& engine);
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // The topmost graphic under a canvas point that catches the pointer, or nullptr.
    Graphic* Raycast(Vec2 canvasPoint);
    // The handler a press at the point would reach (nullptr when none, or not interactable).
    PointerHandler* HandlerAt(Vec2 canvasPoint);

    // Delivers a frame's events (the engine does this every frame; tests may call it).
    void Route(const std::vector<PointerEvent>& events);

    // Typed text for the focused text field (from SDL's text input, or automation).
    void DeliverText(std::string_view utf8);
    PointerHandler* Focused() const { return focused_; }

 private:
    struct Press {
        int pointerId;
        PointerHandler* handler;
        Vec2 pressPosition;
    };

    void Forget(const GameObject& destroyed);
    void SetFocus(PointerHandler* handler);

    Engine& engine_;
    int hook_ = 0;
    int destroyListener_ = 0;
    CanvasTraversal traversal_;
    std::vector<GraphicVisit> graphics_;
    std::vector<Press> presses_;
    PointerHandler* focused_ = nullptr;
};

}  // namespace Beatclash::Platform
