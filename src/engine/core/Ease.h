// Easing curves: map a tween's progress t in [0, 1] to the share of the way from start to end.
// Every curve starts at 0 and ends at 1; Back and Elastic overshoot on the way.
#pragma once

#include <optional>
#include <string_view>

namespace Beatclash::Platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    // One quick flash: the quadratic curves under the names the interface effects use.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

float EvaluateEase(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Beatclash::Platform
