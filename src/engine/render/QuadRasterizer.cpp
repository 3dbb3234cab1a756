#include "engine/render/QuadRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Beatclash::Platform {
namespace {

constexpr std::uint32_t LOW_LANES = 0x00FF00FFu;  // red and blue (or alpha and green after >> 8)

// 0-255 to 0-256, so that multiplying by it and shifting right by 8 keeps 255 exact.
inline std::uint32_t Widen(std::uint32_t byte) { return byte + (byte >> 7); }

constexpr std::uint32_t HALVES = 0x00800080u;  // a half in each of those lanes, for rounding

// p * (256 - w) + q * w, per channel, over 256 and rounded (w from 0 to 256).
inline std::uint32_t Lerp(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t rb = (((p & LOW_LANES) * (256 - w) + (q & LOW_LANES) * w + HALVES) >> 8) & LOW_LANES;
    const std::uint32_t ag =
        ((((p >> 8) & LOW_LANES) * (256 - w) + ((q >> 8) & LOW_LANES) * w + HALVES) >> 8) & LOW_LANES;
    return rb | (ag << 8);
}

// Source-over of a colour (its alpha byte ignored) with coverage `alpha` (0-255) onto `dst`.
inline void Blend(std::uint32_t& dst, std::uint32_t colour, std::uint32_t alpha) {
    if (alpha == 0) return;
    if (alpha >= 255) {
        dst = colour | 0xFF000000u;
        return;
    }
    // The destination's alpha becomes alpha + dstAlpha * (1 - alpha), as for any channel
    // blended towards 255.
    dst = Lerp(dst, colour | 0xFF000000u, Widen(alpha));
}

// A row's pixel span [x0, x1) whose centres satisfy 0 <= k * px + c < 1 (px = x + 0.5).
void NarrowSpan(double k, double c, int& x0, int& x1) {
    if (k == 0.0) {
        if (!(c >= 0.0 && c < 1.0)) x1 = x0;
        return;
    }
    // A quad turned a quarter turn has k of about 1e-9 (the cosine of 90 degrees in float):
    // the bounds then lie far outside any row and must not overflow an int on the way.
    const auto whole = [](double x) { return static_cast<int>(std::clamp(x, -1.0e9, 1.0e9)); };
    int lo, hi;
    if (k > 0.0) {  // px in [-c / k, (1 - c) / k)
        lo = whole(std::ceil(-c / k - 0.5));
        hi = whole(std::ceil((1.0 - c) / k - 0.5));
    } else {  // px in ((1 - c) / k, -c / k]
        lo = whole(std::floor((1.0 - c) / k - 0.5)) + 1;
        hi = whole(std::floor(-c / k - 0.5)) + 1;
    }
    x0 = std::max(x0, lo);
    x1 = std::min(x1, hi);
}

// The texels a region's coordinates [from, to] (either order, 0-1) cover along a side of `size`.
void TexelRange(float from, float to, int size, int& first, int& last) {
    const double lo = std::min(from, to) * static_cast<double>(size),
                 hi = std::max(from, to) * static_cast<double>(size);
    first = std::clamp(static_cast<int>(std::floor(lo + 1e-4)), 0, size - 1);
    last = std::clamp(static_cast<int>(std::ceil(hi - 1e-4)) - 1, first, size - 1);
}

struct Sampler {
    const std::uint32_t* pixels;
    int pitch;
    int xMin, xMax, yMin, yMax;  // the region's texels, inclusive
    const int* rowExtents;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Narrows the pixel indices [first, end) to those whose position p + i * dp (16.16) falls in
// texels [lo, hi); a side without a limit is left alone.
void NarrowToTexels(std::int64_t p, std::int64_t dp, bool hasLo, std::int64_t lo, bool hasHi, std::int64_t hi,
                    int& first, int& end) {
    constexpr std::int64_t ONE = 65536;
    lo *= ONE;
    hi *= ONE;
    if (dp == 0) {
        if ((hasLo && p < lo) || (hasHi && p >= hi)) end = first;
        return;
    }
    std::int64_t from = first, to = end;
    if (dp > 0) {
        if (hasLo) from = std::max(from, -FloorDiv(p - lo, dp));  // ceil((lo - p) / dp)
        if (hasHi) to = std::min(to, -FloorDiv(p - hi, dp));
    } else {
        if (hasHi) from = std::max(from, FloorDiv(hi - p, dp) + 1);
        if (hasLo) to = std::min(to, FloorDiv(lo - p, dp) + 1);
    }
    first = static_cast<int>(std::min<std::int64_t>(from, end));
    end = static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(to, end), first));
}

// Of a straight span reading texel rows y0 and y1, the part that can show anything: the
// texels outside the rows' visible extents are clear. False when nothing shows.
bool NarrowToVisible(const Sampler& s, int y0, int y1, bool bilinear, std::int64_t& u, std::int64_t du,
                     std::uint32_t*& row, int& count) {
    const int* top = s.rowExtents + 2 * y0;
    const int* bottom = s.rowExtents + 2 * y1;
    int first = top[0], end = top[1];
    if (bottom[0] < bottom[1]) {
        first = first < end ? std::min(first, bottom[0]) : bottom[0];
        end = std::max(end, bottom[1]);
    }
    // Samples past the region's edges repeat its edge texels, so an edge that shows keeps
    // every pixel beyond it.
    first = std::max(first, s.xMin);
    end = std::min(end, s.xMax + 1);
    if (first >= end) return false;
    int from = 0, to = count;
    // Bilinear samples read texels x and x + 1 from the position less half a texel.
    const std::int64_t p = bilinear ? u - 32768 : u;
    NarrowToTexels(p, du, first > s.xMin, bilinear ? first - 1 : first, end <= s.xMax, end, from, to);
    if (from >= to) return false;
    row += from;
    u += static_cast<std::int64_t>(from) * du;
    count = to - from;
    return true;
}

// One row of a textured span: texel coordinates (16.16 fixed point) start at (u, v) and step
// by (du, dv) per pixel. STRAIGHT spans (dv = 0, an axis-aligned quad) read the same texel
// rows all along.
template <bool BILINEAR, bool TINT_RGB, bool STRAIGHT>
void TexturedSpan(std::uint32_t* row, int count, const Sampler& s, std::int64_t u, std::int64_t v, std::int64_t du,
                  std::int64_t dv, Tint8 tint) {
    const std::uint32_t alphaScale = Widen(tint.a);
    const std::uint32_t rScale = Widen(tint.r), gScale = Widen(tint.g), bScale = Widen(tint.b);
    // The texel rows of a straight span, and its vertical weight.
    const std::int64_t v0 = BILINEAR ? v - 32768 : v;
    const int straightY0 = std::clamp(static_cast<int>(v0 >> 16), s.yMin, s.yMax);
    const int straightY1 = std::clamp(static_cast<int>(v0 >> 16) + 1, s.yMin, s.yMax);
    const std::uint32_t* straightTop = s.pixels + static_cast<std::ptrdiff_t>(straightY0) * s.pitch;
    const std::uint32_t* straightBottom = s.pixels + static_cast<std::ptrdiff_t>(straightY1) * s.pitch;
    const auto straightFv = static_cast<std::uint32_t>((v0 >> 8) & 255);
    if (STRAIGHT && s.rowExtents &&
        !NarrowToVisible(s, straightY0, BILINEAR ? straightY1 : straightY0, BILINEAR, u, du, row, count)) {
        return;
    }
    for (int i = 0; i < count; ++i, u += du) {
        std::uint32_t texel;
        if constexpr (BILINEAR) {
            const std::int64_t bu = u - 32768;  // to texel centres
            const int tu = static_cast<int>(bu >> 16);
            const auto fu = static_cast<std::uint32_t>((bu >> 8) & 255);
            const int x0 = std::clamp(tu, s.xMin, s.xMax), x1 = std::clamp(tu + 1, s.xMin, s.xMax);
            const std::uint32_t* top = straightTop;
            const std::uint32_t* bottom = straightBottom;
            std::uint32_t fv = straightFv;
            if constexpr (!STRAIGHT) {
                const std::int64_t bv = v - 32768;
                const int tv = static_cast<int>(bv >> 16);
                fv = static_cast<std::uint32_t>((bv >> 8) & 255);
                top = s.pixels + static_cast<std::ptrdiff_t>(std::clamp(tv, s.yMin, s.yMax)) * s.pitch;
                bottom = s.pixels + static_cast<std::ptrdiff_t>(std::clamp(tv + 1, s.yMin, s.yMax)) * s.pitch;
                v += dv;
            }
            const std::uint32_t p00 = top[x0], p10 = top[x1], p01 = bottom[x0], p11 = bottom[x1];
            // Flat areas and clear margins, most of a picture, need no weighing.
            if (p00 == p10 && p01 == p11 && p00 == p01) {
                texel = p00;
            } else if (((p00 | p10 | p01 | p11) >> 24) == 0) {
                continue;
            } else {
                texel = Lerp(Lerp(p00, p10, fu), Lerp(p01, p11, fu), fv);
            }
        } else {
            const int x = std::clamp(static_cast<int>(u >> 16), s.xMin, s.xMax);
            if constexpr (STRAIGHT) {
                texel = straightTop[x];
            } else {
                const int y = std::clamp(static_cast<int>(v >> 16), s.yMin, s.yMax);
                texel = s.pixels[static_cast<std::ptrdiff_t>(y) * s.pitch + x];
                v += dv;
            }
        }
        const std::uint32_t alpha = ((texel >> 24) * alphaScale + 128) >> 8;
        if (alpha == 0) continue;
        if constexpr (TINT_RGB) {
            const std::uint32_t r = (((texel >> 16) & 255) * rScale + 128) >> 8;
            const std::uint32_t g = (((texel >> 8) & 255) * gScale + 128) >> 8;
            const std::uint32_t b = ((texel & 255) * bScale + 128) >> 8;
            texel = (r << 16) | (g << 8) | b;
        }
        Blend(row[i], texel, alpha);
    }
}

using SpanFunction = void (*)(std::uint32_t*, int, const Sampler&, std::int64_t, std::int64_t, std::int64_t,
                              std::int64_t, Tint8);

// A straight span of an opaque picture at one texel per pixel, unfaded and untinted: the texels
// as they are, where the whole span lies inside the region (else texel by texel, repeating the
// edge texels as the other spans do).
void CopySpan(std::uint32_t* row, int count, const Sampler& s, std::int64_t u, std::int64_t v, std::int64_t du,
              std::int64_t dv, Tint8 tint) {
    const int x = static_cast<int>(u >> 16);
    if (x < s.xMin || x + count - 1 > s.xMax) {
        TexturedSpan<false, false, true>(row, count, s, u, v, du, dv, tint);
        return;
    }
    const int y = std::clamp(static_cast<int>(v >> 16), s.yMin, s.yMax);
    const std::uint32_t* texels = s.pixels + static_cast<std::ptrdiff_t>(y) * s.pitch + x;
    for (int i = 0; i < count; ++i) row[i] = texels[i] | 0xFF000000u;
}

}  // namespace

void RasterizeQuad(const PixelView& target, PixelBounds bounds, const PixelSource* source, UvRect region,
                   const Matrix2D& m, Tint8 tint, QuadSampling sampling) {
    if (tint.a == 0 || !target.pixels) return;
    if (source && (!source->pixels || source->width <= 0 || source->height <= 0)) return;
    bounds.x0 = std::max(bounds.x0, 0);
    bounds.y0 = std::max(bounds.y0, 0);
    bounds.x1 = std::min(bounds.x1, target.width);
    bounds.y1 = std::min(bounds.y1, target.height);
    if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) return;

    // Pixels to the unit square, in double so that spans and texel positions are exact enough.
    const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
    const double det = a * d - b * c;
    if (!(std::abs(det) > 1e-9)) return;  // a quad of no area (or NaN) covers nothing
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double itx = -(ia * tx + ic * ty), ity = -(ib * tx + id * ty);

    // The rows the parallelogram touches.
    const double ys[4] = {ty, ty + b, ty + d, ty + b + d};
    const double yLow = *std::min_element(ys, ys + 4), yHigh = *std::max_element(ys, ys + 4);
    const int rowFirst = std::max(bounds.y0, static_cast<int>(std::floor(yLow)));
    const int rowEnd = std::min(bounds.y1, static_cast<int>(std::ceil(yHigh)) + 1);

    Sampler sampler{};
    SpanFunction span = nullptr;
    // Texel coordinates as functions of the pixel position: X = xa * px + xc * py + x0.
    double xa = 0, xc = 0, x0 = 0, ya = 0, yc = 0, y0 = 0;
    if (source) {
        sampler.pixels = source->pixels;
        sampler.pitch = source->pitch;
        sampler.rowExtents = source->rowExtents;
        TexelRange(region.u0, region.u1, source->width, sampler.xMin, sampler.xMax);
        TexelRange(region.v0, region.v1, source->height, sampler.yMin, sampler.yMax);
        const double uSpan = (static_cast<double>(region.u1) - region.u0) * source->width;
        const double vSpan = (static_cast<double>(region.v1) - region.v0) * source->height;
        xa = uSpan * ia;
        xc = uSpan * ic;
        x0 = uSpan * itx + static_cast<double>(region.u0) * source->width;
        ya = vSpan * ib;
        yc = vSpan * id;
        y0 = vSpan * ity + static_cast<double>(region.v0) * source->height;
        const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
        const bool bilinear = sampling == QuadSampling::Bilinear;
        // Spans of one quad all step the same way: choose the loop once.
        static constexpr SpanFunction SPANS[8] = {TexturedSpan<false, false, false>, TexturedSpan<false, false, true>,
                                                  TexturedSpan<false, true, false>,  TexturedSpan<false, true, true>,
                                                  TexturedSpan<true, false, false>,  TexturedSpan<true, false, true>,
                                                  TexturedSpan<true, true, false>,   TexturedSpan<true, true, true>};
        const bool straight = std::llround(ya * 65536.0) == 0;
        span = SPANS[(bilinear ? 4 : 0) + (tinted ? 2 : 0) + (straight ? 1 : 0)];
    }
    constexpr double ONE = 65536.0;
    const std::int64_t du = std::llround(xa * ONE), dv = std::llround(ya * ONE);
    if (source && source->opaque && span == TexturedSpan<false, false, true> && du == 65536 && tint.a == 255)
        span = CopySpan;
    const std::uint32_t colour =
        (static_cast<std::uint32_t>(tint.r) << 16) | (static_cast<std::uint32_t>(tint.g) << 8) | tint.b;

    for (int y = rowFirst; y < rowEnd; ++y) {
        const double py = y + 0.5;
        int spanFirst = bounds.x0, spanEnd = bounds.x1;
        NarrowSpan(ia, ic * py + itx, spanFirst, spanEnd);
        NarrowSpan(ib, id * py + ity, spanFirst, spanEnd);
        if (spanFirst >= spanEnd) continue;
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + spanFirst;
        const int count = spanEnd - spanFirst;
        if (!source) {
            for (int i = 0; i < count; ++i) Blend(row[i], colour, tint.a);
            continue;
        }
        const double px = spanFirst + 0.5;
        const std::int64_t u = std::llround((xa * px + xc * py + x0) * ONE);
        const std::int64_t v = std::llround((ya * px + yc * py + y0) * ONE);
        span(row, count, sampler, u, v, du, dv, tint);
    }
}

}  // namespace Beatclash::Platform
