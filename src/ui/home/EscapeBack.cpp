/*
 * Finds the button Escape should press and clicks it. TopEscapeBack collects the canvas graphics
 * and walks them from last drawn to first; MarkOf and CoversTheScreen decide at each one whether
 * the search ends. MarkEscapeBack supplies the marks that this search looks for.
 */
#include "ui/home/EscapeBack.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {

// The marked button a graphic belongs to: its own object or its caption's parent.
const EscapeBack* MarkOf(const GameObject& object, Button*& button) {
    // Looks at the object and then its parent, no further: the second pass breaks out before a
    // third.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (const auto* mark = o->GetComponent<EscapeBack>()) {
            button = o->GetComponent<Button>();
            return button ? mark : nullptr;
        }
        if (o != &object) break;  // a caption is one level under its button
    }
    return nullptr;
}

bool CoversTheScreen(const Graphic& graphic) {
    if (!graphic.RaycastTarget()) return false;
    const RectTransform* rect = graphic.GetGameObject().transform.Rect();
    if (!rect) return false;
    const Rect box = rect->WorldRect();
    // One unit of slack absorbs rounding in the world rectangle.
    return box.size.x >= REFERENCE_CANVAS_WIDTH - 1.0f && box.size.y >= REFERENCE_CANVAS_HEIGHT - 1.0f;
}

}  // namespace

void MarkEscapeBack(Button& button, std::function<bool()> keysTaken) {
    // Marking a button again replaces its condition instead of adding a second mark.
    auto* mark = button.GetGameObject().GetComponent<EscapeBack>();
    if (!mark) mark = &button.GetGameObject().AddComponent<EscapeBack>();
    mark->keysTaken = std::move(keysTaken);
}

Button* TopEscapeBack(const SceneManager& scenes) {
    CanvasTraversal traversal;
    std::vector<GraphicVisit> graphics;
    traversal.Collect(scenes, graphics);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        // A fully transparent graphic neither offers its button nor blocks those beneath.
        if (it->alpha <= 0.0f) continue;
        Button* button = nullptr;
        if (const EscapeBack* mark = MarkOf(it->graphic->GetGameObject(), button)) {
            if (mark->keysTaken && mark->keysTaken()) return nullptr;
            // The first mark met settles the answer: when its button is disabled, the search does
            // not go on to a panel underneath.
            return it->interactable && button->IsInteractable() ? button : nullptr;
        }
        if (CoversTheScreen(*it->graphic)) return nullptr;
    }
    return nullptr;
}

void EscapeBackKey::Update() {
    Engine& engine = Engine::Current();
    if (!engine.GetInput().GetKeyDown(Key::Escape)) return;
    if (Button* button = TopEscapeBack(engine.Scenes())) button->Click();
}

void AddEscapeBackKey(Scene& scene) { scene.CreateObject("escapeBackKey").AddComponent<EscapeBackKey>(); }

}  // namespace Beatclash::UI::HomeUI
