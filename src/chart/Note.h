// One section object of a chart: which side owns lanes 0-3, and its note entries.
#pragma once

#include "chart/Decimal.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Beatclash::Json {

struct Note {
    // True: lanes 0-3 are the player's notes and lanes 4-7 the opponent's; false: the reverse.
    bool MustHitSection = false;
    std::int64_t TypeOfSection = 0;
    std::int64_t LengthInSteps = 0;
    // Each entry: time (ms), lane, hold length (ms), and whatever numbers follow, all kept.
    // Nothing when the chart has no "sectionNotes" list (or null).
    std::optional<std::vector<std::vector<Decimal>>> sectionNotes;
    // Left out of the written chart when absent.
    std::optional<std::int64_t> Bpm;
    std::optional<bool> ChangeBpm;
};

}  // namespace Beatclash::Json
