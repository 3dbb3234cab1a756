/*
 * Turns scene objects into pixel boxes measured from the frame's own top-left corner. The
 * constructor gathers the enabled cameras once and keeps plain pointers to them, so an instance
 * must not outlive the scenes it was built from. Interface rectangles, text blocks and mask clips
 * share one canvas-to-frame conversion, while world objects go through the camera matrix the frame
 * drawer uses. Both paths end in the same rounding to whole pixels.
 */
#include "engine/display/FrameBoxes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/display/FrameDrawer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {

namespace {

// Rounds the two corners and subtracts, instead of rounding the size, so boxes that share an edge
// still meet. From 10.4 to 20.6 gives x 10 and width 11, though the raw width of 10.2 would round
// to 10.
std::array<int, 4> WholePixels(Vec2 topLeft, Vec2 bottomRight) {
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

FrameBoxes::FrameBoxes(const SceneManager& scenes, float frameScale) : scale_(frameScale > 0.0f ? frameScale : 1.0f) {
    std::vector<Camera*> found;
    for (const Scene* scene : DrawnScenes(scenes)) {
        if (!scene || !scene->IsLive()) continue;
        for (const auto& root : scene->Roots()) {
            found.clear();
            root->GetComponentsInChildren(found);
            for (const Camera* camera : found) {
                if (camera->IsEnabled()) cameras_.push_back(camera);
            }
        }
    }
    // Stable, so cameras of equal depth keep the order they were found in; BoxOf depends on it
    // when it takes the first match.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

// Moves the origin from the canvas centre to the top-left corner and turns y downwards, which is
// why the top edge comes from Max().y. At scale 1 on a 720x1280 canvas, a 100x100 box with min
// (-360, 540) becomes {0, 0, 100, 100}.
std::array<int, 4> FrameBoxes::CanvasBox(const Rect& box) const {
    const Vec2 topLeft{(box.min.x + REFERENCE_CANVAS_WIDTH * 0.5f) * scale_,
                       (REFERENCE_CANVAS_HEIGHT * 0.5f - box.Max().y) * scale_};
    return WholePixels(topLeft, topLeft + box.size * scale_);
}

std::optional<std::array<int, 4>> FrameBoxes::TextBoxOf(const GameObject& object) const {
    const Text* text = object.GetComponent<Text>();
    const std::optional<Rect> block = text ? text->DrawnBlock() : std::nullopt;
    if (!block) return std::nullopt;
    // The block's corners through the text's transform (scaled or turned texts included).
    const Matrix2D world = object.transform.WorldMatrix();
    // All four corners are needed: once the text is turned, its lowest and highest points need not
    // be the block's min and max.
    const Vec2 corners[4] = {world.Multiply(block->min), world.Multiply({block->Max().x, block->min.y}),
                             world.Multiply({block->min.x, block->Max().y}), world.Multiply(block->Max())};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return CanvasBox(Rect{lo, hi - lo});
}

std::optional<std::array<int, 4>> FrameBoxes::ClipOf(const GameObject& object) const {
    std::optional<Rect> clip;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        const auto* mask = at->GetComponent<RectMask>();
        const RectTransform* rect = at->transform.Rect();
        if (!mask || !mask->IsEnabled() || !rect) continue;
        // Nested masks narrow each other, so the walk goes on to the root instead of stopping at
        // the first mask found.
        clip = clip ? IntersectRects(*clip, rect->WorldRect()) : rect->WorldRect();
    }
    if (!clip) return std::nullopt;
    return CanvasBox(*clip);
}

std::optional<std::array<int, 4>> FrameBoxes::BoxOf(const GameObject& object) const {
    if (const RectTransform* rect = object.transform.Rect()) return CanvasBox(rect->WorldRect());
    std::vector<WorldRenderer*> renderers;
    object.GetComponents(renderers);
    // Placed at 0,0 without the letterbox offset, since boxes are relative to the frame and not to
    // the window.
    const PixelRect frame{0, 0, static_cast<int>(std::lround(REFERENCE_CANVAS_WIDTH * scale_)),
                          static_cast<int>(std::lround(REFERENCE_CANVAS_HEIGHT * scale_))};
    std::optional<Rect> all;
    for (const WorldRenderer* renderer : renderers) {
        if (!renderer->IsEnabled()) continue;
        // Only the lowest-depth camera that sees the layer counts, even if later cameras draw the
        // renderer again.
        const auto camera =
            std::find_if(cameras_.begin(), cameras_.end(), [&](const Camera* c) { return c->Sees(renderer->Layer()); });
        if (camera == cameras_.end()) continue;
        const Matrix2D view = FrameDrawer::CameraView(**camera, frame);
        const std::optional<Rect> box = renderer->DrawnBox(view);
        if (!box) continue;
        // Several renderers on one object are merged into the smallest box holding them all.
        if (!all) {
            all = box;
        } else {
            const Vec2 lo{std::min(all->min.x, box->min.x), std::min(all->min.y, box->min.y)};
            const Vec2 hi{std::max(all->Max().x, box->Max().x), std::max(all->Max().y, box->Max().y)};
            all = Rect{lo, hi - lo};
        }
    }
    if (!all) return std::nullopt;
    return WholePixels(all->min, all->Max());
}

}  // namespace Beatclash::Platform
