// A 2D affine transform (scale, rotation, translation) as a 2x3 matrix:
//   | a c tx |
//   | b d ty |
// Points are column vectors; Multiply(p) applies the matrix, `m1 * m2` applies m2 first.
#pragma once

#include <cmath>
#include <numbers>

#include "base/Vec2.h"

namespace Beatclash::Platform {

struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }

    // Translate * Rotate * Scale: the usual local-to-parent matrix. Degrees turn anticlockwise
    // with y pointing up.
    static Matrix2D TRS(Vec2 translation, float degrees, Vec2 scale) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Vec2 Multiply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 MultiplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    float Determinant() const { return a * d - b * c; }

    // The inverse; a degenerate matrix (a zero scale) inverts to the identity.
    Matrix2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) return {};
        const float inv = 1.0f / det;
        const float na = d * inv, nb = -b * inv, nc = -c * inv, nd = a * inv;
        return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
    }

    Vec2 Translation() const { return {tx, ty}; }
    // Rotation of the x axis, in degrees.
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }
    Vec2 ScaleMagnitudes() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace Beatclash::Platform
