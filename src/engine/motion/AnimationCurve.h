// A curve through keyframes (time, value), read between them with smooth (cubic Hermite)
// interpolation, the way authored progress and fade curves are described. Outside the keys
// it holds the first or last value.
#pragma once

#include <initializer_list>
#include <vector>

namespace Beatclash::Platform {

class AnimationCurve {
 public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Key> keys);

    static AnimationCurve Linear01() { return {{0.0f, 0.0f}, {1.0f, 1.0f}}; }

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

 private:
    std::vector<Key> keys_;
};

}  // namespace Beatclash::Platform
