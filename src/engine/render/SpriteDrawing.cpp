/*
 * Picks a texture resolution for a sprite and turns the sprite into quads or triangles for the
 * renderer. A caller first gets a texture from TextureFor, or from TextureForPixelScale for sliced
 * drawing, then passes it to the matching draw function with the same toPixels matrix. Local space
 * has y up while texture v runs down, so each draw path swaps v somewhere. DrawFilled hands full
 * and straight fills to DrawSimple and builds a triangle fan for radial ones.
 */
#include "engine/render/SpriteDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"

namespace Beatclash::Platform::SpriteDrawing {
namespace {

Vec2 AxisScales(const Matrix2D& m) { return m.ScaleMagnitudes(); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Cuts one axis of a rect down to `amount` of its length, kept at its low end or, with
// `fromHighEnd`, at its high end, along with the matching share of the texture:
// `uvAtMin` and `uvAtMax` are the texture coordinates at the axis's low and high ends.
void FillAlongAxis(float& min, float& size, float& uvAtMin, float& uvAtMax, bool fromHighEnd, float amount) {
    // The old values are saved because size is overwritten next. With min 0, size 200, texture 0
    // to 1 and amount 0.25 from the high end, size becomes 50, min 150 and uvAtMin 0.75, so the
    // picture is cropped and not squeezed.
    const float fullSize = size, uvLow = uvAtMin, uvHigh = uvAtMax;
    size *= amount;
    if (fromHighEnd) {
        min = min + fullSize - size;
        uvAtMin = Lerp(uvHigh, uvLow, amount);
    } else {
        uvAtMax = Lerp(uvLow, uvHigh, amount);
    }
}

// The point where a ray from the rect's centre at `radians` leaves the rect.
Vec2 EdgePoint(const Rect& rect, float radians) {
    const Vec2 half = rect.size * 0.5f;
    const float dx = std::cos(radians), dy = std::sin(radians);
    // The nearer side wins: on a 100 by 50 rect at 45 degrees the limits are about 70.7 and 35.4,
    // so the ray leaves at (25, 25) from the centre. A direction almost parallel to a side skips
    // that division; sine and cosine are never both near zero, so t is always set.
    float t = std::numeric_limits<float>::max();
    if (std::abs(dx) > 1e-6f) t = std::min(t, half.x / std::abs(dx));
    if (std::abs(dy) > 1e-6f) t = std::min(t, half.y / std::abs(dy));
    return rect.Center() + Vec2{dx * t, dy * t};
}

}  // namespace

const Texture* TextureFor(Renderer& renderer, const Sprite& sprite, const Matrix2D& toPixels, Vec2 rectSize) {
    if (!sprite.IsValid()) return nullptr;
    // The cache is asked for the size of the whole picture, even when the sprite is a region of
    // it. A region 64 pixels wide drawn 128 output pixels wide gives 2 per pixel, so a 256-pixel
    // picture is requested at 512.
    const Vec2 scales = AxisScales(toPixels);
    // Output pixels per sprite pixel, along each axis; the whole picture scales with them.
    const float perPixelX = std::abs(rectSize.x) * scales.x / sprite.regionSize.x;
    const float perPixelY = std::abs(rectSize.y) * scales.y / sprite.regionSize.y;
    return renderer.Textures().Get(sprite.path, sprite.pictureSize.x * perPixelX, sprite.pictureSize.y * perPixelY);
}

const Texture* TextureForPixelScale(Renderer& renderer, const Sprite& sprite, const Matrix2D& toPixels,
                                    float unitsPerSpritePixel) {
    if (!sprite.IsValid()) return nullptr;
    // The rect's size plays no part here: resolution follows the scale of the borders, however far
    // the middle is stretched.
    const Vec2 scales = AxisScales(toPixels);
    return renderer.Textures().Get(sprite.path, sprite.pictureSize.x * unitsPerSpritePixel * scales.x,
                                   sprite.pictureSize.y * unitsPerSpritePixel * scales.y);
}

Matrix2D RectToPixels(const Matrix2D& toPixels, const Rect& rect) {
    // Unit (0,0) is the picture's top-left: the rect's upper-left corner; unit y runs down.
    const Matrix2D unitToLocal{rect.size.x, 0.0f, 0.0f, -rect.size.y, rect.min.x, rect.min.y + rect.size.y};
    return toPixels * unitToLocal;
}

void DrawSimple(Renderer& renderer, const Texture* texture, UvRect uv, const Matrix2D& toPixels, const Rect& rect,
                Color color) {
    // Negative sizes pass and draw mirrored; DrawSliced refuses them.
    if (rect.size.x == 0.0f || rect.size.y == 0.0f) return;
    renderer.DrawQuad(texture, uv, RectToPixels(toPixels, rect), color);
}

void DrawSliced(Renderer& renderer, const Texture* texture, const Sprite& sprite, const Matrix2D& toPixels,
                const Rect& rect, float unitsPerSpritePixel, Color color) {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || !sprite.IsValid()) return;
    const SpriteBorder& border = sprite.border;
    float left = border.left * unitsPerSpritePixel, right = border.right * unitsPerSpritePixel;
    float bottom = border.bottom * unitsPerSpritePixel, top = border.top * unitsPerSpritePixel;
    // Both borders shrink by one factor, keeping their proportion: 30 + 30 on a rect 40 wide
    // becomes 20 + 20, and the middle column has no width left.
    if (left + right > rect.size.x) {
        const float shrink = rect.size.x / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > rect.size.y) {
        const float shrink = rect.size.y / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const UvRect uv = sprite.Uv();
    const float du = 1.0f / sprite.pictureSize.x, dv = 1.0f / sprite.pictureSize.y;
    const float xs[4] = {rect.min.x, rect.min.x + left, rect.min.x + rect.size.x - right, rect.min.x + rect.size.x};
    const float ys[4] = {rect.min.y, rect.min.y + bottom, rect.min.y + rect.size.y - top, rect.min.y + rect.size.y};
    // Texture cuts use the border in sprite pixels, neither scaled nor shrunk, so a shrunken
    // border still shows its whole edge of the picture.
    const float us[4] = {uv.u0, uv.u0 + border.left * du, uv.u1 - border.right * du, uv.u1};
    // Texture v runs down while y runs up.
    const float vs[4] = {uv.v1, uv.v1 - border.bottom * dv, uv.v0 + border.top * dv, uv.v0};
    // A 4 by 4 grid of corners, bottom row first; neighbouring parts share vertices.
    std::array<RenderVertex, 16> vertices;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            vertices[row * 4 + column] = {toPixels.Multiply({xs[column], ys[row]}), color, {us[column], vs[row]}};
        }
    }
    // 9 parts of 2 triangles with 3 indices each.
    std::array<int, 54> indices;
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Lower left, lower right, upper right, upper left: the middle part uses 5, 6, 10 and
            // 9.
            const int a = row * 4 + column, b = a + 1, c = a + 5, d = a + 4;
            for (int index : {a, b, c, a, c, d}) indices[n++] = index;
        }
    }
    renderer.DrawTriangles(texture, vertices, indices);
}

void DrawFilled(Renderer& renderer, const Texture* texture, UvRect uv, const Matrix2D& toPixels, const Rect& rect,
                Color color, FillMethod method, int origin, float amount, bool clockwise) {
    // Written as a negation so that NaN also draws nothing.
    if (!(amount > 0.0f)) return;
    if (amount >= 1.0f) {
        DrawSimple(renderer, texture, uv, toPixels, rect, color);
        return;
    }
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect part = rect;
        UvRect partUv = uv;
        // Texture v runs down while y runs up, so v1 is at the bottom edge.
        if (method == FillMethod::Horizontal) {
            FillAlongAxis(part.min.x, part.size.x, partUv.u0, partUv.u1, origin == static_cast<int>(FillOrigin::Right),
                          amount);
        } else {
            FillAlongAxis(part.min.y, part.size.y, partUv.v1, partUv.v0, origin == static_cast<int>(FillOrigin::Top),
                          amount);
        }
        DrawSimple(renderer, texture, partUv, toPixels, part, color);
        return;
    }

    // Radial: a fan from the centre over the swept part of the rect's outline.
    constexpr float PI = std::numbers::pi_v<float>;
    const float startAngles[4] = {-PI / 2, 0.0f, PI / 2, PI};  // bottom, right, top, left
    // The clamp keeps an out-of-range origin inside the table.
    const float start = startAngles[std::clamp(origin, 0, 3)];
    // Angles grow anticlockwise with y up, so clockwise counts them down.
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * PI;
    const Vec2 half = rect.size * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    // Angles along the sweep: its start, every corner it passes, its end.
    std::array<float, 6> offsets{};
    int count = 0;
    offsets[count++] = 0.0f;
    std::array<float, 4> corners{};
    for (int i = 0; i < 4; ++i) {
        // Each corner becomes a distance along the sweep, from 0 up to a full turn. Starting at
        // the bottom of a square, the lower-right corner is 45 degrees along when anticlockwise
        // and 315 when clockwise.
        float along = (cornerAngles[i] - start) * direction;
        along = std::fmod(along, 2.0f * PI);
        if (along < 0.0f) along += 2.0f * PI;
        corners[i] = along;
    }
    // The fan joins neighbouring points, so the corners must come in the order the sweep meets
    // them.
    std::sort(corners.begin(), corners.end());
    for (float along : corners) {
        // Without the corners passed, a triangle would cut straight across them. One lying exactly
        // on the start or end is left out, as that point is added anyway. Half a square from the
        // bottom gives 0, 45, 135 and 180 degrees: four points and three triangles.
        if (along > 0.0f && along < sweep) offsets[count++] = along;
    }
    offsets[count++] = sweep;

    // At most the centre and 6 outline points, hence up to 5 triangles and 15 indices.
    std::array<RenderVertex, 7> vertices;
    auto vertexAt = [&](Vec2 local) {
        const float u = Lerp(uv.u0, uv.u1, (local.x - rect.min.x) / rect.size.x);
        const float v = Lerp(uv.v1, uv.v0, (local.y - rect.min.y) / rect.size.y);
        return RenderVertex{toPixels.Multiply(local), color, {u, v}};
    };
    vertices[0] = vertexAt(rect.Center());
    for (int i = 0; i < count; ++i) vertices[i + 1] = vertexAt(EdgePoint(rect, start + direction * offsets[i]));
    std::array<int, 15> indices;
    int n = 0;
    for (int i = 1; i < count; ++i) {
        indices[n++] = 0;
        indices[n++] = i;
        indices[n++] = i + 1;
    }
    // Passes just the filled part of both arrays; the rest is unset.
    renderer.DrawTriangles(texture, std::span<const RenderVertex>(vertices.data(), count + 1),
                           std::span<const int>(indices.data(), n));
}

}  // namespace Beatclash::Platform::SpriteDrawing
