// Drawing a sprite over a rectangle of an object's own space: whole (simple), sliced into
// nine parts whose edges keep their size, or filled in part (horizontal, vertical, radial).
// Images and sprite renderers share these; so can any other component that draws sprites.
#pragma once

#include "base/Color.h"
#include "base/Matrix2D.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Beatclash::Platform {

class Renderer;

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
// Radial: Bottom 0, Right 1, Top 2, Left 3 (the direction from the centre the sweep starts in).
enum class FillOrigin {
    Left = 0,
    Right = 1,
    Bottom = 0,
    Top = 1,
    RadialBottom = 0,
    RadialRight = 1,
    RadialTop = 2,
    RadialLeft = 3
};

namespace SpriteDrawing {

// The texture of a sprite drawn with `toPixels` over `rect` (local units): the picture is
// rasterised for the size it appears on screen. nullptr when it cannot be loaded.
const Texture* TextureFor(Renderer& renderer, const Sprite& sprite, const Matrix2D& toPixels, Vec2 rectSize);
// The same when one sprite pixel is `unitsPerSpritePixel` local units (sliced drawing).
const Texture* TextureForPixelScale(Renderer& renderer, const Sprite& sprite, const Matrix2D& toPixels,
                                    float unitsPerSpritePixel);

// The unit square onto `rect` (y up), then through `toPixels`.
Matrix2D RectToPixels(const Matrix2D& toPixels, const Rect& rect);

void DrawSimple(Renderer& renderer, const Texture* texture, UvRect uv, const Matrix2D& toPixels, const Rect& rect,
                Color color);
// Nine parts: the sprite's border (sprite pixels, times `unitsPerSpritePixel`) keeps its
// size and the middle stretches. Borders wider than the rect shrink to fit it.
void DrawSliced(Renderer& renderer, const Texture* texture, const Sprite& sprite, const Matrix2D& toPixels,
                const Rect& rect, float unitsPerSpritePixel, Color color);
// `amount` (0 to 1) of the picture, from `origin`; radial fills sweep clockwise when asked.
void DrawFilled(Renderer& renderer, const Texture* texture, UvRect uv, const Matrix2D& toPixels, const Rect& rect,
                Color color, FillMethod method, int origin, float amount, bool clockwise);

}  // namespace SpriteDrawing
}  // namespace Beatclash::Platform
