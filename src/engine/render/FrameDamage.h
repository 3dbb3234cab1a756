// The part of a frame that changed, gathered shape by shape into a few rectangles that follow
// the shapes closely. A frame is cut into bands of BAND rows; within a band each changed shape
// covers the x range its outline reaches there, and a band keeps at most SPANS separate ranges
// (two ranges nearer than MERGE_GAP become one). Bands whose ranges line up are joined into
// taller rectangles. A turned picture thus costs a staircase of thin rectangles along it, not
// the box around it, and two pictures at opposite sides of the frame do not damage the middle.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Vec2.h"

namespace Beatclash::Platform {

struct PixelRect;

class FrameDamage {
 public:
    static constexpr int BAND = 16;
    static constexpr int SPANS = 4;
    static constexpr int MERGE_GAP = 24;
    // Pixels added on every side of a shape: smoothing and snapping reach past its outline.
    static constexpr int PAD = 2;

    // Forgets all damage; the output is width x height pixels.
    void Reset(int width, int height);
    // A changed convex shape (a quad's four corners, a triangle), corners in order.
    void AddShape(const Vec2* corners, int count);
    void AddRect(int x0, int y0, int x1, int y1);
    bool Empty() const { return empty_; }

    // The damage as rectangles inside the output, top to bottom.
    void Rects(std::vector<PixelRect>& out) const;
    // Pixels the rectangles cover.
    static long long Area(const std::vector<PixelRect>& rects);

 private:
    struct Span {
        int x0 = 0, x1 = 0;
    };
    struct Band {
        std::array<Span, SPANS> spans{};
        std::uint8_t count = 0;
    };
    void AddRange(int band, int x0, int x1);

    int width_ = 0, height_ = 0;
    bool empty_ = true;
    std::vector<Band> bands_;
    // The shape being added: its x range in each band from shapeFirst_ on.
    std::vector<float> shapeX0_, shapeX1_;
    // Kept between frames so that gathering allocates nothing once warm.
    mutable std::vector<std::size_t> open_, next_;
};

}  // namespace Beatclash::Platform
