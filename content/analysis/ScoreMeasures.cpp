/*
 * Counts how many player bars repeat the bar at the same place in the opponent's run just before
 * them. The melody is first sorted into bars as step in the bar, length and degree; each player
 * bar then looks back for the start of its own run and for the call ahead of it.
 */
#include "ScoreMeasures.h"

#include <tuple>
#include <vector>

namespace Beatclash::Content {

AnswerEcho MeasureAnswerEcho(const Score& score) {
    std::vector<std::vector<std::tuple<std::int64_t, int, int>>> bars(score.bars.size());
    for (const MelodyNote& note : score.melody) {
        bars[note.bar].emplace_back(note.step % score.StepsPerBar(), note.lengthSteps, note.degree);
    }
    AnswerEcho echo;
    const int count = static_cast<int>(score.bars.size());
    for (int b = 0; b < count; ++b) {
        if (score.bars[b].singer != Singer::Player) continue;
        // The answer runs from `start`; the call before it is as long.
        int start = b;
        while (start > 0 && score.bars[start - 1].singer == Singer::Player) --start;
        int callEnd = start, callStart = start;
        while (callStart > 0 && score.bars[callStart - 1].singer == Singer::Opponent) --callStart;
        const int length = callEnd - callStart;
        if (length <= 0) continue;
        // The call repeats under a longer answer: with a call in bars 0 to 3 and an answer from
        // bar 4, bar 9 is held against 0 + (9 - 4) % 4 = bar 1.
        const int callBar = callStart + (b - start) % length;
        ++echo.answerBars;
        bool rhythm = bars[b].size() == bars[callBar].size();
        bool notes = rhythm;
        for (std::size_t i = 0; rhythm && i < bars[b].size(); ++i) {
            rhythm = std::get<0>(bars[b][i]) == std::get<0>(bars[callBar][i]) &&
                     std::get<1>(bars[b][i]) == std::get<1>(bars[callBar][i]);
            notes = rhythm && notes && std::get<2>(bars[b][i]) == std::get<2>(bars[callBar][i]);
        }
        echo.sameRhythm += rhythm;
        echo.sameNotes += rhythm && notes;
    }
    return echo;
}

}  // namespace Beatclash::Content
