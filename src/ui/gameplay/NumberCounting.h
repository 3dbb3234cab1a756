// A number that counts up on a text: each frame the text shows prefix + the target times the
// curve at the share of the duration elapsed (truncated), pulsing gently while it counts,
// and ends on exactly the target. Each counting keeps its own clock, so two that start
// together both take their full duration.
#pragma once

#include <functional>
#include <string>

#include "engine/core/TimedTasks.h"
#include "engine/motion/AnimationCurve.h"

namespace Beatclash::Platform {
class GameObject;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {

struct NumberCounting {
    const Platform::AnimationCurve* curve = nullptr;  // none: straight from 0 to 1
    float duration = 1.5f;
    std::string prefix;
    std::function<void()> onValueChanged;  // a tick as the shown number moves on
};

// The value shown `elapsed` seconds into a counting to `target`.
int CountedValue(const NumberCounting& counting, int target, float elapsed);

// Starts the counting; it ends with `owner`.
Platform::TaskHandle CountNumber(Platform::GameObject& owner, Platform::Text& text, int target,
                                 NumberCounting counting);

}  // namespace Beatclash::UI::GamePlayUI
