// How close a player's battle came to the best rating on every judged piece: a Sick counts
// whole, a Good two thirds, a Bad one third, a Shit and a missed tap note nothing. It is a
// readout for the player, apart from the stored rating ratio, and is computed from the same
// counters the battle report holds, so the two always agree.
#pragma once

#include <optional>
#include <string>

#include "gameplay/PlayerStat.h"

namespace Beatclash::GamePlay {

// Per cent (0-100); nothing before the first judgement.
std::optional<double> AccuracyPercent(const PlayerStat& stats);

// "97.3": one decimal, with a point whatever the machine's locale.
std::string FormatAccuracy(double percent);

}  // namespace Beatclash::GamePlay
