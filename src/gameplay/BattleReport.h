// The JSON summary of one battle, written when it has ended.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/PlayerStat.h"

namespace Beatclash::GamePlay {

struct BattleReport {
    std::string song;
    std::string difficulty;  // "easy", "normal", "hard"
    std::string mode;        // "free", "story"
    std::string result;      // "win", "dead", "aborted"
    PlayerStat player;
    PlayerStat opponent;
    float health = 0.0f;
    float ratio = 0.0f;  // the stored rating ratio, per cent
    std::uint64_t frames = 0;
    double songClockMs = 0.0;

    std::string ToJson() const;
};

}  // namespace Beatclash::GamePlay
