// What `beatclash-chart check` reports about a chart: its sections, the notes of each
// side, the held notes, the tempo and the scroll speed.
#pragma once

#include "chart/KRTSong.h"

#include <cstdint>
#include <string>

namespace Beatclash::ChartTool {

struct ChartSummary {
    std::size_t sections = 0;
    std::size_t playerNotes = 0;
    std::size_t opponentNotes = 0;
    std::size_t holds = 0;
    std::int64_t bpm = 0;
    float speed = 0.0f;

    static ChartSummary Of(const KRTSong& song);
    // {"sections": n, "playerNotes": n, "opponentNotes": n, "holds": n, "bpm": b, "speed": s}
    std::string ToJson() const;
};

}  // namespace Beatclash::ChartTool
