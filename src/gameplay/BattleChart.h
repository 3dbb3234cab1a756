// The chart of a battle as the note generator needs it: tempo, speed and the pending notes
// in chart order (sections in order, notes in order within a section).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/NoteBehaviour.h"

namespace Beatclash::GamePlay {

struct BattleChart {
    std::int64_t bpm = 0;
    float speed = 1.0f;
    std::vector<NoteBehaviour> notes;
};

// Builds the chart model from its text. Throws with the model's message when the text is
// not a chart (the battle's set-up stops there).
BattleChart ReadBattleChart(std::string_view chartText);

}  // namespace Beatclash::GamePlay
