/*
 * Turns an ease and a progress value into a curve value through the tweeny library, and finds an
 * ease by its name. EvaluateEase limits progress and settles both ends itself before choosing a
 * curve, so out-of-range progress does not reach the library. The name lookup keeps no state, and
 * its result can be passed straight to EvaluateEase.
 */
#include "engine/core/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <utility>

namespace Beatclash::Platform {

namespace {
// A template because each tweeny curve is an object of its own type. The bounds must stay floats:
// tweeny returns the type of its bounds, so integer ones would reduce the curve to whole numbers.
template <class Curve>
float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Progress past an end holds there: 1.3 returns 1 and -0.2 returns 0.
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever a curve's arithmetic does there.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using tweeny::easing;
    // With no default case, a compiler that warns about unhandled enumerators can point out a new
    // ease left out here.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run(easing::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(easing::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(easing::sinusoidalInOut, t);
        case Ease::InQuad:
        // Shares the label above, so both names give the same curve: at t = 0.5 this one returns
        // 0.25, and the Out pair below returns 0.75.
        case Ease::InFlash:
            return Run(easing::quadraticIn, t);
        case Ease::OutQuad:
        case Ease::OutFlash:
            return Run(easing::quadraticOut, t);
        case Ease::InOutQuad:
        case Ease::InOutFlash:
            return Run(easing::quadraticInOut, t);
        case Ease::Flash:
            return t;
        case Ease::InCubic:
            return Run(easing::cubicIn, t);
        case Ease::OutCubic:
            return Run(easing::cubicOut, t);
        case Ease::InOutCubic:
            return Run(easing::cubicInOut, t);
        case Ease::InQuart:
            return Run(easing::quarticIn, t);
        case Ease::OutQuart:
            return Run(easing::quarticOut, t);
        case Ease::InOutQuart:
            return Run(easing::quarticInOut, t);
        case Ease::InExpo:
            return Run(easing::exponentialIn, t);
        case Ease::OutExpo:
            return Run(easing::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(easing::exponentialInOut, t);
        case Ease::InCirc:
            return Run(easing::circularIn, t);
        case Ease::OutCirc:
            return Run(easing::circularOut, t);
        case Ease::InOutCirc:
            return Run(easing::circularInOut, t);
        // The result is not clamped: InBack dips below 0 early on and OutBack passes 1 before
        // settling, so callers must accept values outside 0 to 1.
        case Ease::InBack:
            return Run(easing::backIn, t);
        case Ease::OutBack:
            return Run(easing::backOut, t);
        case Ease::InOutBack:
            return Run(easing::backInOut, t);
        case Ease::InBounce:
            return Run(easing::bounceIn, t);
        case Ease::OutBounce:
            return Run(easing::bounceOut, t);
        case Ease::InOutBounce:
            return Run(easing::bounceInOut, t);
        case Ease::InElastic:
            return Run(easing::elasticIn, t);
        case Ease::OutElastic:
            return Run(easing::elasticOut, t);
        case Ease::InOutElastic:
            return Run(easing::elasticInOut, t);
    }
    // Reached only by a value that matches no enumerator, such as a cast integer; it then moves
    // linearly.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // One entry per enumerator, with the count written out. A new ease needs both an entry and a
    // higher count: an extra entry alone does not compile, and a higher count alone leaves a blank
    // name that an empty string would match as Linear.
    static constexpr std::array<std::pair<std::string_view, Ease>, 32> NAMES{{
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"Flash", Ease::Flash},
        {"InFlash", Ease::InFlash},
        {"OutFlash", Ease::OutFlash},
        {"InOutFlash", Ease::InOutFlash},
    }};
    // The match is exact and case-sensitive, so "outquad" finds nothing and the caller has to
    // handle the empty result.
    for (const auto& [n, e] : NAMES) {
        if (n == name) return e;
    }
    return std::nullopt;
}

}  // namespace Beatclash::Platform
