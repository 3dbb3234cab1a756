/*
 * Answers lookups on loaded skeleton data: which index or object belongs to a name, and what value
 * a timeline has at a given time. Name lookups share one linear search. Evaluating a timeline
 * first finds the key in force, then asks that key's curve how far to blend towards the next one.
 * Nothing here changes the data or keeps state between calls.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace Beatclash::Platform {

namespace {

float CubicBezier(float p1, float p2, float s) {
    // The endpoints are 0 and 1.
    const float inv = 1.0f - s;
    return 3.0f * inv * inv * s * p1 + 3.0f * inv * s * s * p2 + s * s * s;
}

float CubicBezierSlope(float p1, float p2, float s) {
    const float inv = 1.0f - s;
    return 3.0f * inv * inv * p1 + 6.0f * inv * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

// The first match wins; the JSON loader refuses a second item of the same name in these lists, so
// there is no choice to make for loaded data.
template <typename Named>
int IndexByName(const std::vector<Named>& items, std::string_view wanted) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == wanted) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

const RegionAttachment* SkeletonSkin::Find(int slot, std::string_view attachmentName) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    const auto& byName = slots[static_cast<std::size_t>(slot)];
    const auto found = byName.find(attachmentName);
    return found == byName.end() ? nullptr : &found->second;
}

float SkeletonCurve::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            // Holds the earlier key's value for the whole span and jumps at its end.
            return t >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier:
            break;
    }
    // Find the curve parameter whose x is t: Newton steps from a linear guess, falling back
    // to bisection where the slope is too flat for Newton to be safe. The loader keeps x1, x2
    // within 0..1, so x(s) rises monotonically and the root is unique.
    float lo = 0.0f, hi = 1.0f, s = t;
    // Each round narrows lo..hi around the root, and a step that leaves that bracket is replaced
    // by its midpoint. With x1 = 0, x2 = 1 and t = 0.25, the first guess gives x = 0.15625 and
    // slope 1.125, so the next s is about 0.333.
    for (int i = 0; i < 12; ++i) {
        const float x = CubicBezier(x1, x2, s) - t;
        if (std::fabs(x) < 1e-6f) break;
        if (x > 0.0f)
            hi = s;
        else
            lo = s;
        const float slope = CubicBezierSlope(x1, x2, s);
        float next = slope > 1e-4f ? s - x / slope : (lo + hi) * 0.5f;
        if (next <= lo || next >= hi) next = (lo + hi) * 0.5f;
        s = next;
    }
    return CubicBezier(y1, y2, s);
}

int SkeletonTimeline::KeyIndexAt(float time) const {
    if (keys.empty() || time < keys.front().time) return -1;
    // upper_bound finds the first key later than the time, so the one before it is in force. With
    // keys at 0, 1, 1 and 2, time 1 gives index 2: of keys at the same time, the last wins.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const SkeletonKeyframe& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

std::array<float, 4> SkeletonTimeline::Evaluate(float time) const {
    if (keys.empty()) return {};
    const int index = KeyIndexAt(time);
    if (index < 0) return keys.front().value;
    const auto& from = keys[static_cast<std::size_t>(index)];
    if (index + 1 >= static_cast<int>(keys.size())) return from.value;
    const auto& to = keys[static_cast<std::size_t>(index) + 1];
    const float span = to.time - from.time;
    const float progress = span > 0.0f ? from.curve.Evaluate((time - from.time) / span) : 1.0f;
    std::array<float, 4> value{};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // With 10 keyed at 1 s and 30 at 3 s on a linear curve, time 1.5 is a quarter of the way
        // and gives 15. Angles are blended as plain numbers, so 350 to 10 turns back through 180
        // instead of taking the short way.
        value[i] = from.value[i] + (to.value[i] - from.value[i]) * progress;
    }
    return value;
}

int SkeletonData::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }
int SkeletonData::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }
int SkeletonData::FindEvent(std::string_view eventName) const { return IndexByName(events, eventName); }

const SkeletonSkin* SkeletonData::FindSkin(std::string_view skinName) const {
    const int index = IndexByName(skins, skinName);
    return index < 0 ? nullptr : &skins[static_cast<std::size_t>(index)];
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
    const int index = IndexByName(animations, animationName);
    return index < 0 ? nullptr : &animations[static_cast<std::size_t>(index)];
}

float SkeletonData::GetAnimationDuration(std::string_view animationName) const {
    const auto* animation = FindAnimation(animationName);
    // An animation without keys, events or a set duration also gives 0, so 0 does not prove the
    // name is missing.
    return animation ? animation->duration : 0.0f;
}

}  // namespace Beatclash::Platform
