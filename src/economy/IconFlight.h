// Icons (coins, hearts) flying into a counter's own icon, one after another: the straight
// flight from a start point, and the scattered flight that first bursts out around the
// start point and then flies home. Each icon is a copy of a template that takes the target
// icon's place and size as it lands, and is destroyed there.
//
// The flights belong to an owner object (the counter): its timed steps end with it. Icons of
// a straight flight live under the target and go with it; a scattered icon still bursting
// out when the target is gone is removed instead of landing.
#pragma once

#include "base/Vec2.h"

#include <functional>
#include <memory>

namespace Beatclash::Platform {
class GameObject;
class RectTransform;
}  // namespace Beatclash::Platform

class IconFlight {
 public:
    struct Straight {
        const Beatclash::Platform::GameObject* icon = nullptr;  // template of a flying icon
        Beatclash::Platform::RectTransform* target = nullptr;   // where the icons land; also their parent
        Beatclash::Platform::Vec2 from{};                       // world (canvas) start position
        Beatclash::Platform::Vec2 size{};                       // starting size of an icon
        int count = 0;
        float moveTime = 0.5f;  // flight time of one icon
        float interval = 0.1f;  // between two icons
    };

    struct Scattered {
        const Beatclash::Platform::GameObject* icon = nullptr;
        Beatclash::Platform::RectTransform* startParent = nullptr;  // parent while bursting out
        Beatclash::Platform::RectTransform* target = nullptr;
        Beatclash::Platform::Vec2 from{};  // the burst's centre, in the start parent's anchored units
        float rangeBelow = 40.0f;          // scatter range below and above the centre
        float rangeAbove = 40.0f;
        Beatclash::Platform::Vec2 size{};
        int count = 0;
        float moveTime = 1.0f;  // the burst; the flight home takes half as long
        float interval = 0.1f;
        std::function<void()> onEachIcon;  // as each icon appears (a sound)
        // Expires when the target goes; an icon bursting out then vanishes instead of landing.
        std::weak_ptr<const void> targetAlive;
    };

    // Sends the icons one interval apart and calls `afterLast` one interval after the last
    // one set off (not when it lands), as long as `owner` lives and is active.
    static void FlyStraight(Beatclash::Platform::GameObject& owner, const Straight& flight,
                            std::function<void()> afterLast);
    static void FlyScattered(Beatclash::Platform::GameObject& owner, const Scattered& flight,
                             std::function<void()> afterLast);

    // Runs `each(0)`, `each(1)`, ... `count` times, one `interval` of game time apart, then
    // `done` one interval after the last; steps end with `owner`.
    static void Repeat(Beatclash::Platform::GameObject& owner, int count, float interval, std::function<void(int)> each,
                       std::function<void()> done);

 private:
    static Beatclash::Platform::GameObject& MakeIcon(const Beatclash::Platform::GameObject& icon,
                                                     Beatclash::Platform::GameObject& parent,
                                                     Beatclash::Platform::RectTransform*& rect);
};
