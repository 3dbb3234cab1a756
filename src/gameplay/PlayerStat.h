// The ten counters of one side of a battle. Both sides start at zero.
#pragma once

#include <cstdint>

namespace Beatclash::GamePlay {

struct PlayerStat {
    std::int32_t highestCombo = 0;
    std::int32_t currentCombo = 0;   // consecutive rated tap hits; broken by Shit and by misses
    std::int32_t hitNotes = 0;       // tap notes hit
    std::int32_t totalNoteHits = 0;  // tap notes hit plus tap notes missed
    std::int32_t currentScore = 0;
    std::int32_t missedHits = 0;  // missed tap notes and presses with nothing to hit
    std::int32_t totalSicks = 0;  // the four totals count tap notes and hold pieces alike
    std::int32_t totalGoods = 0;
    std::int32_t totalBads = 0;
    std::int32_t totalShits = 0;

    friend bool operator==(const PlayerStat&, const PlayerStat&) = default;
};

}  // namespace Beatclash::GamePlay
