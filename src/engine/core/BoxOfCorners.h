// The axis-aligned box a rectangle covers once mapped through a matrix: what automation
// reports as an object's place in the frame.
#pragma once

#include <algorithm>

#include "base/Matrix2D.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::Platform {

inline Rect BoxOfCorners(const Matrix2D& m, const Rect& local) {
    const Vec2 max = local.Max();
    const Vec2 corners[4] = {m.Multiply(local.min), m.Multiply({max.x, local.min.y}), m.Multiply(max),
                             m.Multiply({local.min.x, max.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

}  // namespace Beatclash::Platform
