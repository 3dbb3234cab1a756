// The changed part of a frame as a few rectangles: they hold every pixel of each changed shape,
// follow a turned shape instead of boxing it, leave the gap between shapes far apart alone, and
// stay inside the frame.
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Renderer.h"

using namespace Beatclash::Platform;

namespace {

// The frame size that each test passes to Reset and that ExpectInsideTheFrame checks against, so
// the shapes' coordinates below are chosen for 640x720.
constexpr int W = 640, H = 720;

// Rectangles are half-open: one with x 10 and w 50 holds columns 10 to 59 but not 60.
bool InAnyRect(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    }
    return false;
}

// Whether the pixel centre lies inside the convex polygon (corners in order, either turn).
bool Inside(const std::vector<Vec2>& corners, float x, float y) {
    bool left = false, right = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 p = corners[i], q = corners[(i + 1) % corners.size()];
        // The sign tells on which side of the edge p to q the point lies, and a point on the edge
        // gives zero.
        const float cross = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        left = left || cross > 0;
        right = right || cross < 0;
    }
    // Only a point with edges on both sides of it is outside, so either corner order works and a
    // centre exactly on an edge counts as inside.
    return !(left && right);
}

// Turns each corner about the centre. For the 60x600 beam at 30 degrees, the corner (-30, -300)
// lands near (444, 85).
std::vector<Vec2> Turned(Vec2 centre, float width, float height, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    std::vector<Vec2> corners;
    for (const Vec2 k : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
        const float x = k.x * width, y = k.y * height;
        corners.push_back({centre.x + x * c - y * s, centre.y + x * s + y * c});
    }
    return corners;
}

// An empty list passes, so callers also need a check that something is covered.
void ExpectInsideTheFrame(const std::vector<PixelRect>& rects) {
    for (const PixelRect& r : rects) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= W && r.y + r.h <= H)
            << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(FrameDamage, TurnedShapesAreHeldWholeByRectanglesThatFollowThem) {
    struct Shape {
        const char* name;
        std::vector<Vec2> corners;
    };
    const Shape shapes[] = {
        {"a tall beam turned 30 degrees", Turned({320, 360}, 60, 600, 30)},
        {"a wide bar turned -12 degrees", Turned({320, 300}, 560, 40, -12)},
        {"a triangle", {{40, 600}, {600, 80}, {620, 700}}},
    };
    for (const Shape& shape : shapes) {
        FrameDamage damage;
        damage.Reset(W, H);
        damage.AddShape(shape.corners.data(), static_cast<int>(shape.corners.size()));
        std::vector<PixelRect> rects;
        damage.Rects(rects);
        ExpectInsideTheFrame(rects);
        long long shapeArea = 0;
        // The limits start inverted so that the first corner replaces them.
        float x0 = W, y0 = H, x1 = 0, y1 = 0;
        for (const Vec2 p : shape.corners) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (!Inside(shape.corners, x + 0.5f, y + 0.5f)) continue;
                ++shapeArea;
                // ASSERT stops at the first pixel left out instead of reporting thousands.
                ASSERT_TRUE(InAnyRect(rects, x, y)) << shape.name << ": pixel " << x << "," << y << " left out";
            }
        }
        // The box is cut to the frame, because the rectangles may not reach past it either.
        const double box =
            (std::min<float>(x1, W) - std::max(x0, 0.0f)) * (std::min<float>(y1, H) - std::max(y0, 0.0f));
        const long long area = FrameDamage::Area(rects);
        // Both limits are needed. For the beam, twice its area (about 72000) is stricter than 80%
        // of its box (about 155000); for the triangle, the 80% (about 288000) is stricter than
        // twice its area (about 358000).
        EXPECT_LT(area, box * 0.8) << shape.name << ": hardly tighter than the box around it";
        EXPECT_LT(area, shapeArea * 2) << shape.name;
    }
}

TEST(FrameDamage, ShapesAtOppositeSidesLeaveTheMiddleAloneAndFarOnesAddNothing) {
    FrameDamage damage;
    damage.Reset(W, H);
    EXPECT_TRUE(damage.Empty());
    const Vec2 outside[] = {{-200, -200}, {-100, -200}, {-100, -100}};
    damage.AddShape(outside, 3);
    EXPECT_TRUE(damage.Empty()) << "a shape wholly outside the frame damages nothing";

    // The arguments are left, top, right and bottom edges, so column 629 is the last one the
    // second rectangle must hold.
    damage.AddRect(10, 100, 60, 400);
    damage.AddRect(580, 100, 630, 400);
    std::vector<PixelRect> rects;
    damage.Rects(rects);
    ExpectInsideTheFrame(rects);
    for (int y = 100; y < 400; y += 7) {
        EXPECT_TRUE(InAnyRect(rects, 10, y) && InAnyRect(rects, 629, y)) << y;
        EXPECT_FALSE(InAnyRect(rects, W / 2, y)) << "the middle of row " << y << " is not damaged";
    }
    // Column 30 belongs to the left rectangle, but row 500 is below its bottom edge at 400.
    EXPECT_FALSE(InAnyRect(rects, 30, 500));

    // A corner that is not a number damages the whole frame.
    const Vec2 broken[] = {{10, 10}, {std::numeric_limits<float>::quiet_NaN(), 20}, {30, 40}};
    // There is no Reset before this, so the broken shape joins the two rectangles already added,
    // and the area must still come to 640 * 720 = 460800.
    damage.AddShape(broken, 3);
    damage.Rects(rects);
    EXPECT_EQ(FrameDamage::Area(rects), static_cast<long long>(W) * H);
}

}  // namespace
