// Walks the interface the way it is drawn: canvases in sorting order, and inside each the
// graphics in hierarchy order, with the alpha, interactability and pointer blocking their
// canvas groups give them. Drawing goes through the list first to last (the last one ends up
// on top); pointer routing goes through the same list from the top down.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::Platform {

class Canvas;
class GameObject;
class Graphic;
class Scene;
class SceneManager;

// The scenes that draw, bottom first: the active scene, then the persistent one (either may
// be null or not yet live; callers skip those).
std::array<const Scene*, 2> DrawnScenes(const SceneManager& scenes);

struct GraphicVisit {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // product of the canvas groups above it
    bool interactable = true;    // no canvas group above it turned interaction off
    bool blocksRaycasts = true;  // no canvas group above it lets the pointer through
    bool clipped = false;        // a RectMask above it limits it to `clip`
    Rect clip{};                 // canvas units; empty when the masks above it share nothing
};

// The part two canvas rectangles share (an empty one at the origin when none).
Rect IntersectRects(const Rect& a, const Rect& b);

class CanvasTraversal {
 public:
    // The live graphics of every canvas of the active and persistent scenes, in draw order.
    // `out` is cleared and refilled (its memory is reused from frame to frame).
    void Collect(const SceneManager& scenes, std::vector<GraphicVisit>& out);
    // The same for one scene, live or not (a scene built and not shown yet).
    void CollectScene(const Scene& scene, std::vector<GraphicVisit>& out);

 private:
    void Walk(const GameObject& object, GraphicVisit state, std::vector<GraphicVisit>& out);
    void AddCanvases(const Scene& scene, int& sequence);
    void WalkCanvases(std::vector<GraphicVisit>& out);

    struct CanvasEntry {
        int sortingOrder;
        int sequence;
        Canvas* canvas;
    };
    std::vector<Canvas*> found_;
    std::vector<CanvasEntry> canvases_;
};

}  // namespace Beatclash::Platform
