// The four judgements of a hit, by distance from the judgement line.
#pragma once

namespace Beatclash::GamePlay {

enum class Rating { Sick = 1, Good = 2, Bad = 3, Shit = 4 };

const char* RatingName(Rating rating);

}  // namespace Beatclash::GamePlay
