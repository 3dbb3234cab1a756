/*
 * Collects the parts of the output to draw again as a few horizontal ranges per band of BAND rows,
 * then turns them into rectangles. Reset comes first, since it sizes the bands. Rectangles and
 * shapes both end in AddRange, which clips to the width and keeps each band's ranges sorted and
 * limited in number. Rects walks the bands from the top and stacks ranges that line up well
 * enough. Joining only ever widens what is covered, so it costs extra pixels but loses none.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"

namespace Beatclash::Platform {
namespace {

// Waste (pixels drawn again though unchanged) a band may add to the rectangle above it
// rather than start a rectangle of its own: each rectangle costs a pass over the frame's calls.
constexpr long long JOIN_WASTE = 48LL * FrameDamage::BAND;

}  // namespace

void FrameDamage::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up, so leftover rows at the bottom get a band of their own. A height of zero gives
    // no bands, and adding then does nothing.
    bands_.assign(static_cast<std::size_t>((height_ + BAND - 1) / BAND), Band{});
    empty_ = true;
}

// x1 and y1 lie just past the last pixel, hence the - 1 when finding the last band.
void FrameDamage::AddRect(int x0, int y0, int x1, int y1) {
    const int b0 = std::max(0, (y0 - PAD) / BAND);
    const int b1 = std::min(static_cast<int>(bands_.size()) - 1, (y1 + PAD - 1) / BAND);
    for (int b = b0; b <= b1; ++b) AddRange(b, x0 - PAD, x1 + PAD);
}

// Takes the corners in outline order and marks, band by band, only the width the shape has there,
// so a slanted shape costs far less than its bounding box.
void FrameDamage::AddShape(const Vec2* corners, int count) {
    if (count <= 0 || bands_.empty()) return;
    float top = corners[0].y, bottom = corners[0].y;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = corners[i];
        // A corner that is infinite or not a number can't be placed in a band, so the whole output
        // is marked instead.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            AddRect(0, 0, width_, height_);
            return;
        }
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (bottom + PAD < 0.0f || top - PAD >= static_cast<float>(height_)) return;
    const int last = static_cast<int>(bands_.size()) - 1;
    const int b0 = std::clamp(static_cast<int>(std::floor((top - PAD) / BAND)), 0, last);
    const int b1 = std::clamp(static_cast<int>(std::floor((bottom + PAD) / BAND)), 0, last);
    const auto n = static_cast<std::size_t>(b1 - b0 + 1);
    // Starting inside out lets the first edge set both ends; a band that no edge reaches stays
    // inside out and is skipped below.
    shapeX0_.assign(n, std::numeric_limits<float>::infinity());
    shapeX1_.assign(n, -std::numeric_limits<float>::infinity());
    // Within a band (widened by PAD), the shape reaches as far left and right as its outline
    // does there: every point inside lies between two outline points on its own row.
    for (int i = 0; i < count; ++i) {
        // The last corner connects back to the first, closing the outline.
        const Vec2 p = corners[i], q = corners[(i + 1) % count];
        const float low = std::min(p.y, q.y), high = std::max(p.y, q.y);
        const int e0 = std::max(b0, static_cast<int>(std::floor((low - PAD) / BAND)));
        const int e1 = std::min(b1, static_cast<int>(std::floor((high + PAD) / BAND)));
        for (int b = e0; b <= e1; ++b) {
            const float w0 = static_cast<float>(b * BAND - PAD), w1 = static_cast<float>((b + 1) * BAND + PAD);
            float xa = 0, xb = 0;
            // A level edge would divide by almost nothing below. It lies on one row, so its full
            // width counts if that row is in the window.
            if (high - low < 1e-6f) {
                if (high < w0 || low > w1) continue;
                xa = p.x;
                xb = q.x;
            } else {
                // These are the parts of the edge where it enters and leaves the window, held to
                // its ends. For an edge from (0,0) to (100,100) and rows 20 to 40 they are 0.2 and
                // 0.4, so x runs from 20 to 40.
                const float ta = std::clamp((w0 - p.y) / (q.y - p.y), 0.0f, 1.0f);
                const float tb = std::clamp((w1 - p.y) / (q.y - p.y), 0.0f, 1.0f);
                xa = p.x + (q.x - p.x) * ta;
                xb = p.x + (q.x - p.x) * tb;
                const float ya = p.y + (q.y - p.y) * ta, yb = p.y + (q.y - p.y) * tb;
                // An edge that misses the window has both points clamped to the same end, outside
                // the rows, and must not widen the range.
                if (std::max(ya, yb) < w0 || std::min(ya, yb) > w1) continue;
            }
            const auto k = static_cast<std::size_t>(b - b0);
            shapeX0_[k] = std::min({shapeX0_[k], xa, xb});
            shapeX1_[k] = std::max({shapeX1_[k], xa, xb});
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (shapeX0_[k] > shapeX1_[k]) continue;
        // Cutting one pixel outside the output loses nothing, since AddRange clips to the width
        // anyway.
        const float x0 = std::max(shapeX0_[k], -1.0f), x1 = std::min(shapeX1_[k], static_cast<float>(width_) + 1.0f);
        AddRange(b0 + static_cast<int>(k), static_cast<int>(std::floor(x0)) - PAD,
                 static_cast<int>(std::ceil(x1)) + PAD);
    }
}

// Adds the pixels from x0 up to but not including x1. The stored ranges stay in order from the
// left, with gaps wider than MERGE_GAP between them.
void FrameDamage::AddRange(int band, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 >= x1) return;
    empty_ = false;
    Band& b = bands_[static_cast<std::size_t>(band)];
    // The ranges near the new one join it; the rest stay, in order.
    std::array<Span, SPANS + 1> kept{};
    int count = 0;
    Span joined{x0, x1};
    for (int i = 0; i < b.count; ++i) {
        const Span s = b.spans[static_cast<std::size_t>(i)];
        // The test uses the range as grown so far, so one new range can bridge two old ones and
        // leave a single range.
        if (s.x1 + MERGE_GAP >= joined.x0 && joined.x1 + MERGE_GAP >= s.x0) {
            joined = {std::min(s.x0, joined.x0), std::max(s.x1, joined.x1)};
        } else {
            kept[static_cast<std::size_t>(count++)] = s;
        }
    }
    // Into its place among the ranges kept, which stay in order from the left.
    int at = count++;
    for (; at > 0 && kept[static_cast<std::size_t>(at - 1)].x0 > joined.x0; --at)
        kept[static_cast<std::size_t>(at)] = kept[static_cast<std::size_t>(at - 1)];
    kept[static_cast<std::size_t>(at)] = joined;
    // Only kept has room for the extra range; the band itself holds SPANS.
    if (count > SPANS) {
        // One too many: the two with the narrowest gap between them become one.
        int nearest = 0;
        // With gaps of 40 and 15, the two ranges on either side of the 15 become one, which adds
        // the fewest unchanged pixels. Equal gaps join the leftmost pair.
        for (int i = 1; i + 1 < count; ++i) {
            const auto gap = [&](int j) {
                return kept[static_cast<std::size_t>(j + 1)].x0 - kept[static_cast<std::size_t>(j)].x1;
            };
            if (gap(i) < gap(nearest)) nearest = i;
        }
        kept[static_cast<std::size_t>(nearest)].x1 = kept[static_cast<std::size_t>(nearest + 1)].x1;
        for (int i = nearest + 1; i + 1 < count; ++i)
            kept[static_cast<std::size_t>(i)] = kept[static_cast<std::size_t>(i + 1)];
        --count;
    }
    // Entries past count may hold old ranges; readers stop at count.
    for (int i = 0; i < count; ++i) b.spans[static_cast<std::size_t>(i)] = kept[static_cast<std::size_t>(i)];
    b.count = static_cast<std::uint8_t>(count);
}

void FrameDamage::Rects(std::vector<PixelRect>& out) const {
    out.clear();
    if (empty_) return;
    // Rectangles still growing downwards: indices into `out` that reached the band above.
    std::vector<std::size_t>& open = open_;
    std::vector<std::size_t>& next = next_;
    open.clear();
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        const int y0 = static_cast<int>(b) * BAND;
        // The last band ends at the output's height, even if that cuts it short.
        const int y1 = std::min(height_, y0 + BAND);
        next.clear();
        for (int i = 0; i < bands_[b].count; ++i) {
            const Span s = bands_[b].spans[static_cast<std::size_t>(i)];
            bool joined = false;
            for (std::size_t k : open) {
                PixelRect& r = out[k];
                if (r.y + r.h != y0) continue;  // already grown by another range of this band
                const int ux0 = std::min(r.x, s.x0), ux1 = std::max(r.x + r.w, s.x1);
                // Counts the pixels that widening adds to the rectangle so far and to this band's
                // range. A rectangle over x 0 to 100, 20 rows high, and a range 10 to 110 in a
                // band of 10 rows share a width of 110: 10 * 20 + 10 * 10 = 300.
                const long long waste = static_cast<long long>(ux1 - ux0 - r.w) * r.h +
                                        static_cast<long long>(ux1 - ux0 - (s.x1 - s.x0)) * (y1 - y0);
                if (waste > JOIN_WASTE) continue;
                r = {ux0, r.y, ux1 - ux0, y1 - r.y};
                next.push_back(k);
                joined = true;
                break;
            }
            if (joined) continue;
            out.push_back({s.x0, y0, s.x1 - s.x0, y1 - y0});
            // Kept as an index because out may move its storage as it grows.
            next.push_back(out.size() - 1);
        }
        // Only rectangles that reached this band can grow into the next, so a band without ranges
        // ends them all.
        open.swap(next);
    }
}

// Adds up each rectangle by itself, so a pixel covered by two counts twice. The products are
// widened first to keep large outputs from overflowing an int.
long long FrameDamage::Area(const std::vector<PixelRect>& rects) {
    long long area = 0;
    for (const PixelRect& r : rects) area += static_cast<long long>(r.w) * r.h;
    return area;
}

}  // namespace Beatclash::Platform
