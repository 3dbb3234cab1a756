// The four judgements of a hit, by distance from the judgement line. They live with the shared
// rules, which score them, so the battle and the rules both reach them from below.
#pragma once

namespace Beatclash::GamePlay {

enum class Rating { Sick = 1, Good = 2, Bad = 3, Shit = 4 };

const char* RatingName(Rating rating);

}  // namespace Beatclash::GamePlay
