// A 3-vector of the catalogue's placements (positions, scales, rotations in degrees).
#pragma once

namespace Beatclash::Data {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr bool operator==(const Vector3&) const = default;
};

}  // namespace Beatclash::Data
