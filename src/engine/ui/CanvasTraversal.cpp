/*
 * Flattens the canvas hierarchy into a list of graphics in drawing order, each with the alpha,
 * clip and input flags it inherits. Outermost canvases are gathered scene by scene, sorted, and
 * then walked depth first, with the inherited state passed down by value. The canvas list is a
 * member refilled on each collection, so both entry points clear it before adding.
 */
#include "engine/ui/CanvasTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Beatclash::Platform {

std::array<const Scene*, 2> DrawnScenes(const SceneManager& scenes) {
    return {scenes.ActiveScene(), &scenes.PersistentScene()};
}

// Rectangles that only touch count as disjoint and give a default Rect: spans 0 to 10 and 10 to 20
// leave no width.
Rect IntersectRects(const Rect& a, const Rect& b) {
    const Vec2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const Vec2 hi{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    if (hi.x <= lo.x || hi.y <= lo.y) return {};
    return {lo, hi - lo};
}

void CanvasTraversal::Collect(const SceneManager& scenes, std::vector<GraphicVisit>& out) {
    canvases_.clear();
    // Runs on across both scenes, so that it can settle ties between them.
    int sequence = 0;
    // On equal sorting orders the persistent scene draws on top.
    for (const Scene* scene : DrawnScenes(scenes)) {
        if (scene && scene->IsLive()) AddCanvases(*scene, sequence);
    }
    WalkCanvases(out);
}

// Unlike Collect, this takes the scene as given, without asking whether it is live.
void CanvasTraversal::CollectScene(const Scene& scene, std::vector<GraphicVisit>& out) {
    canvases_.clear();
    int sequence = 0;
    AddCanvases(scene, sequence);
    WalkCanvases(out);
}

void CanvasTraversal::AddCanvases(const Scene& scene, int& sequence) {
    for (const auto& root : scene.Roots()) {
        found_.clear();
        root->GetComponentsInChildren(found_);
        for (Canvas* canvas : found_) {
            if (!canvas->IsEnabled()) continue;
            // A canvas inside another is drawn as part of the outer one.
            const GameObject* parent = canvas->GetGameObject().Parent();
            // The search starts at the parent, since starting at the canvas's own object would
            // find the canvas itself. A disabled canvas was already skipped above.
            if (parent && parent->GetComponentInParent<Canvas>()) continue;
            canvases_.push_back({canvas->SortingOrder(), sequence++, canvas});
        }
    }
}

void CanvasTraversal::WalkCanvases(std::vector<GraphicVisit>& out) {
    out.clear();
    // Sequence numbers are unique, so the result is fixed even though std::sort is not stable:
    // orders 0, 5, 0 with sequences 0, 1, 2 are walked as 0, 2, 1.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& x, const CanvasEntry& y) {
        return x.sortingOrder != y.sortingOrder ? x.sortingOrder < y.sortingOrder : x.sequence < y.sequence;
    });
    for (const CanvasEntry& entry : canvases_) Walk(entry.canvas->GetGameObject(), GraphicVisit{}, out);
}

// `state` is a copy, so changes made here reach this object's graphics and children but not its
// siblings. Returning early drops the whole branch.
void CanvasTraversal::Walk(const GameObject& object, GraphicVisit state, std::vector<GraphicVisit>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
    // Groups and masks are applied in a pass of their own, so they affect a graphic on the same
    // object even when it comes before them in the component list. Nested group alphas multiply:
    // 0.5 inside 0.5 gives 0.25.
    for (const auto& component : object.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get()); group && group->IsEnabled()) {
            state.alpha *= group->Alpha();
            state.interactable = state.interactable && group->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        } else if (auto* mask = dynamic_cast<RectMask*>(component.get()); mask && mask->IsEnabled()) {
            if (const RectTransform* rect = object.transform.Rect()) {
                // The flag tells "no mask yet" from an empty clip, so masks that do not overlap
                // keep an empty clip instead of starting afresh.
                state.clip = state.clipped ? IntersectRects(state.clip, rect->WorldRect()) : rect->WorldRect();
                state.clipped = true;
            }
        }
    }
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsEnabled()) {
            GraphicVisit visit = state;
            visit.graphic = graphic;
            out.push_back(visit);
        }
    }
    for (const auto& child : object.Children()) Walk(*child, state, out);
}

}  // namespace Beatclash::Platform
