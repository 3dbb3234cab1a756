#include "ChartSummary.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Beatclash::ChartTool {

ChartSummary ChartSummary::Of(const KRTSong& song) {
    ChartSummary summary;
    summary.sections = song.Sections.size();
    summary.bpm = song.Bpm();
    summary.speed = song.Speed();
    // The battle's sixteenth-note length, in single precision as the battle computes it; a
    // note is held when it yields at least one hold piece.
    const float stepCrochet = 60.0f / static_cast<float>(song.Bpm()) * 1000.0f * 0.25f;
    for (const auto& section : song.Sections) {
        if (!section) continue;
        for (const auto& note : section->Notes) {
            if (!note) continue;
            // Lanes 0-3 belong to the side mustHitSection names, higher lanes to the other one.
            bool player = section->MustHitSection();
            if (static_cast<int>(note->Type) > 3) player = !player;
            ++(player ? summary.playerNotes : summary.opponentNotes);
            if (std::floor(note->Length.ToFloat() / stepCrochet) >= 1.0f) ++summary.holds;
        }
    }
    return summary;
}

std::string ChartSummary::ToJson() const {
    std::array<char, 32> buffer{};
    const float shown = std::isfinite(speed) ? speed : 0.0f;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), shown).ptr;
    return "{\"sections\": " + std::to_string(sections) + ", \"playerNotes\": " + std::to_string(playerNotes) +
           ", \"opponentNotes\": " + std::to_string(opponentNotes) + ", \"holds\": " + std::to_string(holds) +
           ", \"bpm\": " + std::to_string(bpm) + ", \"speed\": " + std::string(buffer.data(), end) + "}";
}

}  // namespace Beatclash::ChartTool
