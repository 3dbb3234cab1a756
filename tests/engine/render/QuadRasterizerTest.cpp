// The offscreen quad rasteriser against a plain per-pixel reference (every pixel centre mapped
// back into the unit square, sampled and blended in doubles): turns, flips of the quad and of
// the texture, the mirrored quarter turn, sub-regions, tints and fades, smoothing, clipping.
#include "engine/render/QuadRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

constexpr int W = 96, H = 80;    // the frame
constexpr int TW = 24, TH = 16;  // the picture

std::uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 255); }

// Colours that change along both axes (so a flip or a transposition shows), clear columns
// at both sides, a clear row, and half-transparent stripes.
std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> pixels(TW * TH);
    for (int y = 0; y < TH; ++y) {
        for (int x = 0; x < TW; ++x) {
            int alpha = (x < 3 || x > 20 || y == 5) ? 0 : (y % 4 == 0 ? 128 : 255);
            pixels[y * TW + x] = Argb(alpha, 10 * x, 15 * y, 200 - 5 * x);
        }
    }
    return pixels;
}

std::vector<int> Extents(const std::vector<std::uint32_t>& pixels) {
    std::vector<int> extents(2 * TH);
    for (int y = 0; y < TH; ++y) {
        int first = 0, end = TW;
        while (first < end && (pixels[y * TW + first] >> 24) == 0) ++first;
        while (end > first && (pixels[y * TW + end - 1] >> 24) == 0) --end;
        extents[2 * y] = first;
        extents[2 * y + 1] = end;
    }
    return extents;
}

// A frame that is not one colour, partly see-through, so blending of colour and alpha shows.
std::vector<std::uint32_t> Backdrop() {
    std::vector<std::uint32_t> pixels(W * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) pixels[y * W + x] = Argb(y < H / 2 ? 255 : 100, 2 * x, 3 * y, 90);
    }
    return pixels;
}

struct Case {
    std::string name;
    float degrees;
    float width, height;
    bool mirror;  // the quad reflected (unit x mirrored) before turning
    UvRect uv;
    Tint8 tint;
    QuadSampling sampling;
    bool textured;
    PixelBounds bounds{0, 0, W, H};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The unit square scaled to width x height, optionally reflected, turned about the frame's
// centre.
Matrix2D Placement(const Case& c) {
    const float radians = c.degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float mx = c.mirror ? -1.0f : 1.0f;
    // Unit (s, t) -> centred local ((s - 0.5) * w * mx, (t - 0.5) * h) -> turned -> frame centre.
    const float ax = c.width * mx, dy = c.height;
    Matrix2D m{cs * ax, sn * ax, -sn * dy, cs * dy, 0.0f, 0.0f};
    const Vec2 centre = m.Multiply({0.5f, 0.5f});
    m.tx = W / 2.0f - centre.x;
    m.ty = H / 2.0f - centre.y;
    // Snap quarter turns exactly, as real callers' matrices often are.
    for (float* k : {&m.a, &m.b, &m.c, &m.d}) {
        if (std::abs(*k) < 1e-4f) *k = 0.0f;
    }
    return m;
}

struct Reference {
    bool covered = false;
    bool ambiguous = false;  // on an edge or a nearest-texel boundary: either answer is right
    double r = 0, g = 0, b = 0, a = 0;
};

Reference ReferencePixel(const Case& c, const Matrix2D& m, const std::vector<std::uint32_t>& picture,
                         std::uint32_t backdrop, int x, int y) {
    Reference out;
    if (x < c.bounds.x0 || x >= c.bounds.x1 || y < c.bounds.y0 || y >= c.bounds.y1) return out;
    const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    const double px = x + 0.5 - m.tx, py = y + 0.5 - m.ty;
    const double s = (m.d * px - m.c * py) / det, t = (-m.b * px + m.a * py) / det;
    constexpr double EDGE = 1e-4;
    if (std::abs(s) < EDGE || std::abs(s - 1) < EDGE || std::abs(t) < EDGE || std::abs(t - 1) < EDGE)
        out.ambiguous = true;
    if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) return out;
    out.covered = true;
    double sr = c.tint.r / 255.0, sg = c.tint.g / 255.0, sb = c.tint.b / 255.0, sa = c.tint.a / 255.0;
    if (c.textured) {
        const double u = c.uv.u0 + s * (c.uv.u1 - c.uv.u0), v = c.uv.v0 + t * (c.uv.v1 - c.uv.v0);
        const int xMin = static_cast<int>(std::floor(std::min(c.uv.u0, c.uv.u1) * TW + 1e-4));
        const int xMax = static_cast<int>(std::ceil(std::max(c.uv.u0, c.uv.u1) * TW - 1e-4)) - 1;
        const int yMin = static_cast<int>(std::floor(std::min(c.uv.v0, c.uv.v1) * TH + 1e-4));
        const int yMax = static_cast<int>(std::ceil(std::max(c.uv.v0, c.uv.v1) * TH - 1e-4)) - 1;
        auto texel = [&](int tx, int ty, int shift) {
            return Channel(picture[std::clamp(ty, yMin, yMax) * TW + std::clamp(tx, xMin, xMax)], shift) / 255.0;
        };
        double channels[4];
        const int shifts[4] = {16, 8, 0, 24};
        if (c.sampling == QuadSampling::Nearest) {
            const double X = u * TW, Y = v * TH;
            constexpr double BOUNDARY = 2e-3;
            if (std::abs(X - std::round(X)) < BOUNDARY || std::abs(Y - std::round(Y)) < BOUNDARY) out.ambiguous = true;
            for (int i = 0; i < 4; ++i)
                channels[i] = texel(static_cast<int>(std::floor(X)), static_cast<int>(std::floor(Y)), shifts[i]);
        } else {
            const double X = u * TW - 0.5, Y = v * TH - 0.5;
            const int x0 = static_cast<int>(std::floor(X)), y0 = static_cast<int>(std::floor(Y));
            const double fx = X - x0, fy = Y - y0;
            for (int i = 0; i < 4; ++i) {
                const double top = texel(x0, y0, shifts[i]) * (1 - fx) + texel(x0 + 1, y0, shifts[i]) * fx;
                const double bottom = texel(x0, y0 + 1, shifts[i]) * (1 - fx) + texel(x0 + 1, y0 + 1, shifts[i]) * fx;
                channels[i] = top * (1 - fy) + bottom * fy;
            }
        }
        sr *= channels[0];
        sg *= channels[1];
        sb *= channels[2];
        sa *= channels[3];
    }
    const double dr = Channel(backdrop, 16) / 255.0, dg = Channel(backdrop, 8) / 255.0;
    const double db = Channel(backdrop, 0) / 255.0, da = Channel(backdrop, 24) / 255.0;
    out.r = 255 * (sr * sa + dr * (1 - sa));
    out.g = 255 * (sg * sa + dg * (1 - sa));
    out.b = 255 * (sb * sa + db * (1 - sa));
    out.a = 255 * (sa + da * (1 - sa));
    return out;
}

const UvRect WHOLE{0, 0, 1, 1};
const UvRect MIRRORED_U{1, 0, 0, 1};
const UvRect MIRRORED_V{0, 1, 1, 0};
const UvRect PART{0.25f, 0.125f, 0.75f, 0.875f};  // texels 6-17 across, 2-13 down
const Tint8 WHITE{};
const Tint8 FADED{255, 255, 255, 140};
const Tint8 TINTED{200, 120, 60, 230};

const std::vector<Case> CASES = {
    {"Straight", 0, 48, 32, false, WHOLE, WHITE, QuadSampling::Nearest, true},
    {"TurnedThirty", 30, 48, 32, false, WHOLE, WHITE, QuadSampling::Nearest, true},
    {"QuarterTurn", 90, 48, 32, false, WHOLE, WHITE, QuadSampling::Nearest, true},
    {"HalfTurnScaledUp", 180, 72, 40, false, WHOLE, WHITE, QuadSampling::Nearest, true},
    {"Mirrored", 0, 48, 32, true, WHOLE, WHITE, QuadSampling::Nearest, true},
    {"MirroredQuarterTurn", 90, 48, 32, true, WHOLE, WHITE, QuadSampling::Nearest, true},
    {"MirroredThreeQuarterTurn", 270, 40, 56, true, WHOLE, WHITE, QuadSampling::Nearest, true},
    {"TextureFlippedAcrossTurned", 47, 48, 32, false, MIRRORED_U, WHITE, QuadSampling::Nearest, true},
    {"TextureFlippedDownMirrored", -20, 48, 32, true, MIRRORED_V, WHITE, QuadSampling::Nearest, true},
    {"RegionTurned", 15, 36, 36, false, PART, WHITE, QuadSampling::Nearest, true},
    {"FadedTurned", 60, 48, 32, false, WHOLE, FADED, QuadSampling::Nearest, true},
    {"TintedMirroredQuarterTurn", 90, 48, 32, true, MIRRORED_U, TINTED, QuadSampling::Nearest, true},
    {"SmoothedScaledUp", 0, 61, 37, false, WHOLE, WHITE, QuadSampling::Bilinear, true},
    {"SmoothedScaledDownFlipped", 0, 21, 13, false, MIRRORED_V, FADED, QuadSampling::Bilinear, true},
    {"SmoothedMirroredRegionTinted", 0, 55, 43, true, PART, TINTED, QuadSampling::Bilinear, true},
    {"SmoothedTurned", 33, 50, 30, false, WHOLE, WHITE, QuadSampling::Bilinear, true},
    {"PlainFillTurnedHalfSeeThrough", 25, 50, 30, false, WHOLE, Tint8{30, 200, 90, 128}, QuadSampling::Nearest, false},
    {"ClippedTurned", 40, 70, 50, false, WHOLE, WHITE, QuadSampling::Nearest, true, PixelBounds{20, 10, 70, 55}},
    {"LargerThanTheFrame", 10, 300, 250, false, WHOLE, TINTED, QuadSampling::Bilinear, true},
};

class QuadRasterizerMatchesReference : public ::testing::TestWithParam<Case> {};

TEST_P(QuadRasterizerMatchesReference, WithinTwoLevelsPerChannel) {
    const Case& c = GetParam();
    const auto picture = Picture();
    const auto extents = Extents(picture);
    const auto backdrop = Backdrop();
    const Matrix2D m = Placement(c);
    std::vector<std::uint32_t> frame = backdrop;
    const PixelSource source{picture.data(), TW, TW, TH, extents.data()};
    RasterizeQuad(PixelView{frame.data(), W, W, H}, c.bounds, c.textured ? &source : nullptr, c.uv, m, c.tint,
                  c.sampling);

    int compared = 0, changed = 0, worst = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t got = frame[y * W + x], before = backdrop[y * W + x];
            const Reference want = ReferencePixel(c, m, picture, before, x, y);
            if (want.ambiguous) continue;
            ++compared;
            if (got != before) ++changed;
            if (!want.covered) {
                ASSERT_EQ(got, before) << "pixel " << x << "," << y << " lies outside the quad";
                continue;
            }
            const double wants[4] = {want.r, want.g, want.b, want.a};
            const int shifts[4] = {16, 8, 0, 24};
            for (int i = 0; i < 4; ++i) {
                const int difference = static_cast<int>(std::lround(std::abs(Channel(got, shifts[i]) - wants[i])));
                worst = std::max(worst, difference);
                ASSERT_LE(difference, 2) << "pixel " << x << "," << y << " channel " << i;
            }
        }
    }
    // The case really drew something, and most of the frame was checked.
    EXPECT_GT(changed, 100);
    EXPECT_GT(compared, W * H * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuadRasterizerMatchesReference, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return info.param.name; });

// The clear margins of a picture are skipped without reading them: exactly the same bytes.
TEST(QuadRasterizer, SkippingClearMarginsChangesNoPixel) {
    const auto picture = Picture();
    const auto extents = Extents(picture);
    for (const Case& c : CASES) {
        if (!c.textured) continue;
        const Matrix2D m = Placement(c);
        std::vector<std::uint32_t> with = Backdrop(), without = Backdrop();
        const PixelSource skipping{picture.data(), TW, TW, TH, extents.data()};
        const PixelSource reading{picture.data(), TW, TW, TH, nullptr};
        RasterizeQuad(PixelView{with.data(), W, W, H}, c.bounds, &skipping, c.uv, m, c.tint, c.sampling);
        RasterizeQuad(PixelView{without.data(), W, W, H}, c.bounds, &reading, c.uv, m, c.tint, c.sampling);
        EXPECT_EQ(with, without) << c.name;
    }
}

// A quad of no area, no tint alpha or wholly outside the frame draws nothing.
TEST(QuadRasterizer, DegenerateHiddenAndOffFrameQuadsDrawNothing) {
    const auto picture = Picture();
    const PixelSource source{picture.data(), TW, TW, TH, nullptr};
    struct Nothing {
        const char* name;
        Matrix2D m;
        Tint8 tint;
    };
    const Nothing cases[] = {
        {"flat", {40, 0, 0, 0, 10, 10}, WHITE},
        {"line", {40, 20, 80, 40, 10, 10}, WHITE},
        {"clear tint", {40, 0, 0, 30, 10, 10}, Tint8{255, 255, 255, 0}},
        {"left of the frame", {40, 0, 0, 30, -60, 10}, WHITE},
        {"below the frame", {40, 0, 0, 30, 10, H + 1.0f}, WHITE},
    };
    for (const Nothing& n : cases) {
        std::vector<std::uint32_t> frame = Backdrop();
        RasterizeQuad(PixelView{frame.data(), W, W, H}, PixelBounds{0, 0, W, H}, &source, WHOLE, n.m, n.tint,
                      QuadSampling::Nearest);
        EXPECT_EQ(frame, Backdrop()) << n.name;
    }
}

}  // namespace

namespace {

// An opaque picture drawn one texel to a pixel, unfaded and untinted, has its rows copied: the
// same bytes as blending it texel by texel, whole, clipped, partly off the frame or in part.
TEST(QuadRasterizer, CopyingAnOpaquePictureGivesTheBytesOfBlendingIt) {
    std::vector<std::uint32_t> picture(TW * TH);
    for (int y = 0; y < TH; ++y) {
        for (int x = 0; x < TW; ++x) picture[y * TW + x] = Argb(255, 10 * x, 15 * y, 200 - 5 * x);
    }
    struct Copy {
        const char* name;
        Matrix2D m;
        UvRect uv;
        PixelBounds bounds;
    };
    const Copy cases[] = {
        {"whole", {TW, 0, 0, TH, 30, 20}, WHOLE, PixelBounds{0, 0, W, H}},
        {"clipped", {TW, 0, 0, TH, 30, 20}, WHOLE, PixelBounds{35, 22, 48, 30}},
        {"partly left of the frame", {TW, 0, 0, TH, -7, 20}, WHOLE, PixelBounds{0, 0, W, H}},
        {"right half", {TW / 2, 0, 0, TH, 50, 40}, UvRect{0.5f, 0.0f, 1.0f, 1.0f}, PixelBounds{0, 0, W, H}},
    };
    for (const Copy& c : cases) {
        std::vector<std::uint32_t> copied = Backdrop(), blended = Backdrop();
        PixelSource opaque{picture.data(), TW, TW, TH, nullptr};
        opaque.opaque = true;
        const PixelSource plain{picture.data(), TW, TW, TH, nullptr};
        RasterizeQuad(PixelView{copied.data(), W, W, H}, c.bounds, &opaque, c.uv, c.m, WHITE, QuadSampling::Nearest);
        RasterizeQuad(PixelView{blended.data(), W, W, H}, c.bounds, &plain, c.uv, c.m, WHITE, QuadSampling::Nearest);
        EXPECT_EQ(copied, blended) << c.name;
        EXPECT_NE(copied, Backdrop()) << c.name << " drew nothing";
    }
}

}  // namespace

namespace {

// A quad turned a quarter turn through float trigonometry (cos 90 degrees is about -4e-8, not
// zero) covers all it should: with a large quad the bounds of a row overflowed an int, and
// rows came out empty.
TEST(QuadRasterizer, AQuarterTurnThroughFloatTrigonometryCoversItsWholeArea) {
    for (float degrees : {90.0f, 270.0f, -90.0f}) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        ASSERT_NE(cosine, 0.0f);
        // 600 x 400 pixels about the frame's centre, turned: it covers the whole frame.
        const Matrix2D m{600 * cosine,
                         600 * sine,
                         -400 * sine,
                         400 * cosine,
                         48 - 300 * cosine + 200 * sine,
                         40 - 300 * sine - 200 * cosine};
        std::vector<std::uint32_t> frame(W * H, 0u);
        RasterizeQuad(PixelView{frame.data(), W, W, H}, PixelBounds{0, 0, W, H}, nullptr, WHOLE, m, WHITE,
                      QuadSampling::Nearest);
        const auto painted = std::count_if(frame.begin(), frame.end(), [](std::uint32_t p) { return p != 0u; });
        EXPECT_EQ(painted, W * H) << degrees << " degrees";
    }
}

}  // namespace
