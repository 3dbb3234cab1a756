/*
 * Grades a ratio by descending thresholds, then derives the picture index from the letter, so both
 * share one set of limits.
 */
#include "data/RatingGrade.h"

#include <cmath>

namespace Beatclash::Data {

std::string_view GradeLetter(float ratio) {
    // Must come first: infinity would otherwise pass as "S", and NaN, failing every comparison, as
    // "D".
    if (!std::isfinite(ratio)) return "";
    if (ratio == -1.0f) return "F";
    if (ratio >= 95.0f) return "S";
    if (ratio >= 65.0f) return "A";
    if (ratio >= 55.0f) return "B";
    if (ratio >= 45.0f) return "C";
    return "D";
}

std::size_t GradePictureIndex(float ratio) {
    constexpr std::string_view ORDER = "SABCD";
    const std::string_view letter = GradeLetter(ratio);
    if (letter.size() != 1) return 5;
    const std::size_t index = ORDER.find(letter[0]);
    return index == std::string_view::npos ? 5 : index;
}

}  // namespace Beatclash::Data
