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

namespace Beatclash::Platform {

namespace {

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
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

std::optional<std::array<int, 4>> FrameBoxes::BoxOf(const GameObject& object) const {
    if (const RectTransform* rect = object.transform.Rect()) {
        const Rect box = rect->WorldRect();
        const Vec2 topLeft{(box.min.x + REFERENCE_CANVAS_WIDTH * 0.5f) * scale_,
                           (REFERENCE_CANVAS_HEIGHT * 0.5f - box.Max().y) * scale_};
        return WholePixels(topLeft, topLeft + box.size * scale_);
    }
    std::vector<WorldRenderer*> renderers;
    object.GetComponents(renderers);
    const PixelRect frame{0, 0, static_cast<int>(std::lround(REFERENCE_CANVAS_WIDTH * scale_)),
                          static_cast<int>(std::lround(REFERENCE_CANVAS_HEIGHT * scale_))};
    std::optional<Rect> all;
    for (const WorldRenderer* renderer : renderers) {
        if (!renderer->IsEnabled()) continue;
        const auto camera =
            std::find_if(cameras_.begin(), cameras_.end(), [&](const Camera* c) { return c->Sees(renderer->Layer()); });
        if (camera == cameras_.end()) continue;
        const Matrix2D view = FrameDrawer::CameraView(**camera, frame);
        const std::optional<Rect> box = renderer->DrawnBox(view);
        if (!box) continue;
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
