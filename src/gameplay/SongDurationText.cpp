/*
 * Builds the label by cutting fractions rather than rounding, with negative time shown as zero:
 * 65.9 seconds and the separator ":" give "1:05".
 */
#include "gameplay/SongDurationText.h"

#include <cmath>
#include <cstdio>

namespace Beatclash::GamePlay {

std::string FormatRemainingTime(double remainingSeconds, const char* separator) {
    const double r = remainingSeconds > 0.0 ? remainingSeconds : 0.0;
    const long minutes = static_cast<long>(r / 60.0);
    const long seconds = static_cast<long>(std::fmod(r, 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%ld%s%02ld", minutes, separator, seconds);
    return text;
}

}  // namespace Beatclash::GamePlay
