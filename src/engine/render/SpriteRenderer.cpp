/*
 * Places a sprite in the world and draws it through SpriteDrawing. DrawnSize settles the size in
 * world units, which DrawWorld and DrawnBox both use to lay a rect around the pivot, so drawing
 * and bounds agree on size. DrawWorld then picks the sliced or the simple path.
 */
#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/core/BoxOfCorners.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawing.h"

namespace Beatclash::Platform {

bool SpriteRenderer::SetSprite(std::string_view path) {
    auto loaded = Sprite::Load(path);
    // A failed load clears the previous sprite, so nothing is drawn afterwards.
    sprite_ = loaded.value_or(Sprite{});
    return loaded.has_value();
}

Vec2 SpriteRenderer::DrawnSize() const {
    // One non-zero side is enough to override the sprite's size: {100, 0} is taken as it stands
    // and draws nothing.
    if (size_.x != 0.0f || size_.y != 0.0f) return size_;
    if (!sprite_.IsValid()) return {};
    return sprite_.regionSize / sprite_.pixelsPerUnit;
}

void SpriteRenderer::DrawWorld(DrawContext& context) {
    if (!sprite_.IsValid() || color_.a * context.alpha <= 0.0f) return;
    const Vec2 size = DrawnSize();
    if (size.x == 0.0f || size.y == 0.0f) return;
    // Puts the pivot at the local origin: a centred pivot with size 100 by 40 starts at (-50,
    // -20).
    const Rect rect{-sprite_.pivot.Scaled(size), size};
    // A flip mirrors about the object's position, so the pivot stays put.
    const Matrix2D flip{flipX_ ? -1.0f : 1.0f, 0.0f, 0.0f, flipY_ ? -1.0f : 1.0f, 0.0f, 0.0f};
    // Applied right to left: the flip acts in the sprite's own space, before the object's
    // transform and the view.
    const Matrix2D toPixels = context.view * GetTransform().WorldMatrix() * context.UprightFlip() * flip;
    const Color color{color_.r, color_.g, color_.b, color_.a * context.alpha};
    // Without a border there is nothing to slice, so the simple path serves.
    if (drawMode_ == DrawMode::Sliced && !sprite_.border.IsZero()) {
        const float unitsPerPixel = 1.0f / sprite_.pixelsPerUnit;
        const Texture* texture =
            SpriteDrawing::TextureForPixelScale(context.renderer, sprite_, toPixels, unitsPerPixel);
        if (texture)
            SpriteDrawing::DrawSliced(context.renderer, texture, sprite_, toPixels, rect, unitsPerPixel, color);
        return;
    }
    const Texture* texture = SpriteDrawing::TextureFor(context.renderer, sprite_, toPixels, size);
    if (texture) SpriteDrawing::DrawSimple(context.renderer, texture, sprite_.Uv(), toPixels, rect, color);
}

std::optional<Rect> SpriteRenderer::DrawnBox(const Matrix2D& view) const {
    if (!sprite_.IsValid() || color_.a <= 0.0f) return std::nullopt;
    const Vec2 size = DrawnSize();
    if (size.x == 0.0f || size.y == 0.0f) return std::nullopt;
    return BoxOfCorners(view * GetTransform().WorldMatrix(), {-sprite_.pivot.Scaled(size), size});
}

}  // namespace Beatclash::Platform
