/*
 * Turns one battle's figures into indented JSON text, passing both sides' statistics through one
 * helper so that their objects carry the same keys.
 */
#include "gameplay/BattleReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Beatclash::GamePlay {

// The ordered type writes keys in the order they are assigned here; the plain json type would sort
// them by name.
static nlohmann::ordered_json StatJson(const PlayerStat& s) {
    nlohmann::ordered_json j;
    j["highestCombo"] = s.highestCombo;
    j["currentCombo"] = s.currentCombo;
    j["hitNotes"] = s.hitNotes;
    j["totalNoteHits"] = s.totalNoteHits;
    j["currentScore"] = s.currentScore;
    j["missedHits"] = s.missedHits;
    j["totalSicks"] = s.totalSicks;
    j["totalGoods"] = s.totalGoods;
    j["totalBads"] = s.totalBads;
    j["totalShits"] = s.totalShits;
    return j;
}

std::string BattleReport::ToJson() const {
    nlohmann::ordered_json j;
    j["song"] = song;
    j["difficulty"] = difficulty;
    j["mode"] = mode;
    j["result"] = result;
    j["player"] = StatJson(player);
    j["opponent"] = StatJson(opponent);
    j["health"] = health;
    // A battle without player notes has no finite ratio; JSON has no such number.
    if (std::isfinite(ratio)) {
        j["ratio"] = ratio;
    } else {
        j["ratio"] = nullptr;
    }
    j["frames"] = frames;
    j["songClockMs"] = songClockMs;
    // dump adds no line end of its own, and it throws if a string is not valid UTF-8.
    return j.dump(2) + "\n";
}

}  // namespace Beatclash::GamePlay
