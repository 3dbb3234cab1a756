#include "gameplay/Accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Beatclash::GamePlay {

std::optional<double> AccuracyPercent(const PlayerStat& stats) {
    const double missedTaps = std::max(0, stats.totalNoteHits - stats.hitNotes);
    const double judged =
        static_cast<double>(stats.totalSicks) + stats.totalGoods + stats.totalBads + stats.totalShits + missedTaps;
    if (judged <= 0.0) return std::nullopt;
    const double earned = stats.totalSicks + stats.totalGoods * (2.0 / 3.0) + stats.totalBads * (1.0 / 3.0);
    return 100.0 * earned / judged;
}

std::string FormatAccuracy(double percent) {
    // Rounded down at the first decimal, so only a battle of nothing but Sicks reads 100.0.
    const long tenths = static_cast<long>(std::floor(percent * 10.0 + 1e-9));
    char text[48];  // room for any long, so the compiler can prove nothing is cut
    std::snprintf(text, sizeof text, "%ld.%ld", tenths / 10, tenths % 10);
    return text;
}

}  // namespace Beatclash::GamePlay
