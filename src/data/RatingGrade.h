// The letter grade of a rating ratio in per cent, and the index of its picture among the six
// grade pictures (S, A, B, C, D, F).
#pragma once

#include <cstddef>
#include <string_view>

namespace Beatclash::Data {

// "S" from 95, "A" from 65, "B" from 55, "C" from 45, "D" below; "F" for exactly -1 (no
// rating); empty text for a ratio that is not finite (a battle without player notes).
std::string_view GradeLetter(float ratio);

// 0 for "S" ... 4 for "D", 5 for anything else.
std::size_t GradePictureIndex(float ratio);

}  // namespace Beatclash::Data
