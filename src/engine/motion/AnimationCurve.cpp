/*
 * Evaluates a smooth curve through keys sorted by time, finding the pair around the asked time by
 * binary search.
 */
#include "engine/motion/AnimationCurve.h"

#include <algorithm>

namespace Beatclash::Platform {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) : keys_(keys) {
    // Evaluate's end checks and binary search rely on this order.
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
    // The checks above leave a time inside the key range, so both i - 1 and i are valid.
    const std::size_t i = static_cast<std::size_t>(next - keys_.begin());
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    // Tangents from the neighbouring keys (Catmull-Rom), so the curve runs smoothly through them.
    auto slope = [&](std::size_t k) {
        // An end key has one neighbour and stands in for the missing one itself.
        const Key& before = keys_[k == 0 ? 0 : k - 1];
        const Key& after = keys_[std::min(k + 1, keys_.size() - 1)];
        return after.time > before.time ? (after.value - before.value) / (after.time - before.time) : 0.0f;
    };
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Slopes are per unit of time, so `span` scales them to t's 0 to 1 range. For Linear01 both
    // slopes are 1 and the sum reduces to t.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * slope(i - 1) + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * slope(i);
}

}  // namespace Beatclash::Platform
