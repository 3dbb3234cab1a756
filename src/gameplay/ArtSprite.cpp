/*
 * Draws a sprite about its pivot, either at its own size or sliced to a given one, and computes
 * the box it covers. Drawing builds one matrix from local units to output pixels, uses it to drop
 * pictures outside the frame, then picks a texture and draws. The component passes its fields and
 * world matrix to these free functions.
 */
#include "gameplay/ArtSprite.h"

#include <algorithm>

#include "engine/core/BoxOfCorners.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawing.h"

namespace Beatclash::GamePlay {

void DrawArtSprite(Platform::DrawContext& context, const Platform::Sprite& sprite, const Platform::Matrix2D& world,
                   Platform::Color color, bool flipX, bool flipY, Platform::Vec2 slicedSize) {
    color.a *= context.alpha;
    if (!sprite.IsValid() || color.a <= 0.0f) return;
    // A sliced size counts only for a sprite with a border; otherwise the size comes from the
    // region, so 200 by 100 pixels at 100 pixels per unit gives 2 by 1 units.
    const bool sliced = (slicedSize.x != 0.0f || slicedSize.y != 0.0f) && !sprite.border.IsZero();
    const Platform::Vec2 size = sliced ? slicedSize : sprite.regionSize / sprite.pixelsPerUnit;
    if (size.x == 0.0f || size.y == 0.0f) return;
    const Platform::Rect rect{-sprite.pivot.Scaled(size), size};
    // A flip mirrors about the object's position, so the pivot stays put.
    const Platform::Matrix2D flip{flipX ? -1.0f : 1.0f, 0.0f, 0.0f, flipY ? -1.0f : 1.0f, 0.0f, 0.0f};
    // Applied right to left: the flip acts in local space, before the object's rotation and
    // position.
    const Platform::Matrix2D toPixels = context.view * world * context.UprightFlip() * flip;
    // Pictures wholly outside the frame (notes still far above the screen) are not sent on.
    const Platform::Matrix2D box = Platform::SpriteDrawing::RectToPixels(toPixels, rect);
    // The matrix takes the unit square to the picture, so its corners are the origin, the origin
    // plus (a, b), plus (c, d), and plus both. Taking the extremes of all four covers rotated and
    // mirrored pictures too.
    const float xs[4] = {box.tx, box.tx + box.a, box.tx + box.c, box.tx + box.a + box.c};
    const float ys[4] = {box.ty, box.ty + box.b, box.ty + box.d, box.ty + box.b + box.d};
    const Platform::Vec2 output = context.renderer.OutputSize();
    // On an output 1920 wide, corners running from x 1930 to 2030 are dropped; a picture that just
    // touches the edge is still drawn.
    if (*std::max_element(xs, xs + 4) < 0.0f || *std::min_element(xs, xs + 4) > output.x ||
        *std::max_element(ys, ys + 4) < 0.0f || *std::min_element(ys, ys + 4) > output.y) {
        return;
    }
    if (sliced) {
        const float unitsPerPixel = 1.0f / sprite.pixelsPerUnit;
        const Platform::Texture* texture =
            Platform::SpriteDrawing::TextureForPixelScale(context.renderer, sprite, toPixels, unitsPerPixel);
        if (texture)
            Platform::SpriteDrawing::DrawSliced(context.renderer, texture, sprite, toPixels, rect, unitsPerPixel,
                                                color);
        return;
    }
    const Platform::Texture* texture = Platform::SpriteDrawing::TextureFor(context.renderer, sprite, toPixels, size);
    if (texture) Platform::SpriteDrawing::DrawSimple(context.renderer, texture, sprite.Uv(), toPixels, rect, color);
}

std::optional<Platform::Rect> ArtSpriteBox(const Platform::Sprite& sprite, const Platform::Matrix2D& viewWorld,
                                           Platform::Vec2 slicedSize) {
    if (!sprite.IsValid()) return std::nullopt;
    // Must stay the same size rule as in DrawArtSprite, or the box and the picture drift apart.
    const bool sliced = (slicedSize.x != 0.0f || slicedSize.y != 0.0f) && !sprite.border.IsZero();
    const Platform::Vec2 size = sliced ? slicedSize : sprite.regionSize / sprite.pixelsPerUnit;
    if (size.x == 0.0f || size.y == 0.0f) return std::nullopt;
    return Platform::BoxOfCorners(viewWorld, {-sprite.pivot.Scaled(size), size});
}

std::optional<Platform::Rect> ArtSprite::DrawnBox(const Platform::Matrix2D& view) const {
    if (!visible || !sprite || color.a <= 0.0f) return std::nullopt;
    // No sliced size is passed, matching DrawWorld, so both use the sprite's own size.
    return ArtSpriteBox(*sprite, view * GetTransform().WorldMatrix());
}

void ArtSprite::DrawWorld(Platform::DrawContext& context) {
    if (!visible || !sprite) return;
    DrawArtSprite(context, *sprite, GetTransform().WorldMatrix(), color, flipX, flipY);
}

}  // namespace Beatclash::GamePlay
