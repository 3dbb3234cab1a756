// The base of everything drawn in the world through the cameras: sprite renderers, skeletons,
// particle systems. Each frame every enabled camera (in depth order) draws the live world
// renderers in ascending sorting order; equal orders draw in hierarchy order.
//
//   class MyRenderer : public CloneableComponent<MyRenderer, WorldRenderer> {
//       void DrawWorld(DrawContext& context) override {
//           const Matrix2D toPixels = context.view * GetTransform().WorldMatrix();
//           context.renderer.DrawQuad(texture, uv, toPixels * unitToLocal, color);
//       }
//   };
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/DrawContext.h"

namespace Beatclash::Platform {

class WorldRenderer : public Component {
 public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Which cameras see it: a camera draws the renderers whose layer is in its culling mask.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    // Draws with context.view mapping world units to output pixels.
    virtual void DrawWorld(DrawContext& context) = 0;

    // The box it would draw this frame in the units `view` maps world units to (the box of
    // its corners, y as the view has it); nothing when it draws nothing. Automation reports
    // it, so a script can check where a receptor or a character stands.
    virtual std::optional<Rect> DrawnBox(const Matrix2D& view) const {
        (void)view;
        return std::nullopt;
    }

 protected:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer& other)
        : Component(other), sortingOrder_(other.sortingOrder_), layer_(other.layer_) {}

 private:
    int sortingOrder_ = 0;
    int layer_ = 0;
};

}  // namespace Beatclash::Platform
