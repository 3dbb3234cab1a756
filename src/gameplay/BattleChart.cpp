/*
 * Flattens a parsed song into one list of notes, each carrying its section's must-hit flag.
 */
#include "gameplay/BattleChart.h"

#include "chart/KRTSong.h"

namespace Beatclash::GamePlay {

BattleChart ReadBattleChart(std::string_view chartText) {
    const KRTSong song(chartText);
    BattleChart chart;
    chart.bpm = song.Bpm();
    chart.speed = song.Speed();
    for (const auto& section : song.Sections) {
        for (const auto& note : section->Notes) {
            // The three values are read by position, so the model must give at least three for
            // each note.
            const std::vector<Json::Decimal> entry = note->ConvertToNote();
            chart.notes.emplace_back(section->MustHitSection(), entry[0].ToDouble(), entry[1].ToDouble(),
                                     entry[2].ToDouble());
        }
    }
    return chart;
}

}  // namespace Beatclash::GamePlay
