#include "Score.h"

#include <cmath>

namespace Beatclash::Content {

std::int64_t Score::StepToTick(std::int64_t step) const {
    std::int64_t beat = step / STEPS_PER_BEAT;
    int within = static_cast<int>(step % STEPS_PER_BEAT);
    // Full swing (1) moves the off-beat eighth to the last third of the beat (a triplet feel);
    // the sixteenths around it move in proportion.
    double k = swing / 3.0;
    double half = TICKS_PER_BEAT / 2.0;
    double quarter = TICKS_PER_BEAT / 4.0;
    double offset = 0;
    switch (within) {
        case 0:
            offset = 0;
            break;
        case 1:
            offset = quarter * (1 + k);
            break;
        case 2:
            offset = half * (1 + k);
            break;
        default:
            offset = half * (1 + k) + quarter * (1 - k);
            break;
    }
    return beat * TICKS_PER_BEAT + static_cast<std::int64_t>(std::lround(offset));
}

}  // namespace Beatclash::Content
