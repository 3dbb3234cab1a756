// Draws an affine textured (or plain-coloured) quad straight into ARGB8888 pixels: the span
// of the parallelogram in each row, texture coordinates stepped in fixed point, nearest or
// bilinear sampling, the tint applied and the result blended source-over, all in integers so
// the same call gives the same bytes on every run. The offscreen renderer uses it instead of
// SDL's software triangles, which cost several times more per pixel.
//
// Pixel (x, y) is covered when its centre (x + 0.5, y + 0.5) maps into the unit square
// [0, 1) x [0, 1); the unit square maps to the texture region as in Renderer::DrawQuad.
#pragma once

#include <cstdint>

#include "base/Matrix2D.h"
#include "engine/render/Texture.h"

namespace Beatclash::Platform {

// ARGB8888 pixels, `pitch` pixels from one row to the next.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

struct PixelSource {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    // Optional: per row, the first texel that is not fully transparent and one past the
    // last (equal when the row is clear), two ints a row. Lets straight quads skip clear
    // margins without reading them; the pixels drawn are the same.
    const int* rowExtents = nullptr;
    // Every texel fully opaque: drawn one texel to a pixel, unfaded and untinted, its rows are
    // copied.
    bool opaque = false;
};

// The pixels drawn into: x0 <= x < x1, y0 <= y < y1.
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A tint in bytes; its alpha fades the picture.
struct Tint8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class QuadSampling { Nearest, Bilinear };

// `region` of `source` (or, with a null `source`, the tint itself) onto the unit square
// mapped by `unitToPixels`, drawn into `target` within `bounds` (kept inside the target).
void RasterizeQuad(const PixelView& target, PixelBounds bounds, const PixelSource* source, UvRect region,
                   const Matrix2D& unitToPixels, Tint8 tint, QuadSampling sampling);

}  // namespace Beatclash::Platform
