#include "ChartMeasures.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace Beatclash::Content {

ChartFigures MeasureChart(const Score& score, const std::vector<ChartNote>& notes) {
    ChartFigures out;
    out.arrows = static_cast<int>(notes.size());
    std::vector<int> barArrows(score.bars.size(), 0);
    std::map<Singer, const ChartNote*> previous;          // the side's last arrow
    std::map<std::pair<Singer, int>, double> lastInLane;  // time of the side's last arrow in a lane
    std::map<Singer, double> lastTime{{Singer::Opponent, -1e9}, {Singer::Player, -1e9}};
    int following = 0;
    for (const ChartNote& note : notes) {
        if (note.singer == score.bars[note.bar].singer) ++barArrows[note.bar];
        if (note.singer == Singer::Player) ++out.playerArrows;
        if (note.time == lastTime[note.singer]) ++out.chords;
        lastTime[note.singer] = note.time;

        auto lane = lastInLane.find({note.singer, note.direction});
        if (lane != lastInLane.end() && note.time > lane->second && note.time - lane->second < 150.0)
            ++out.jacksUnder150Ms;
        lastInLane[{note.singer, note.direction}] = note.time;

        // The contour is read on the tune's own notes, not on the added arrow of a chord.
        if (note.chordPartner) continue;
        const ChartNote* before = previous[note.singer];
        previous[note.singer] = &note;
        if (!before || score.melody[note.melodyIndex].phraseStart) continue;
        const MelodyNote& a = score.melody[before->melodyIndex];
        const MelodyNote& b = score.melody[note.melodyIndex];
        const int pitch = b.event.pitch - a.event.pitch;
        const int move = note.direction - before->direction;
        if (pitch == 0) {
            ++out.repeatedPitches;
            out.repeatsInOneLane += move == 0;
            continue;
        }
        ++out.pitchMoves;
        following += (move > 0) == (pitch > 0) && move != 0;
        if (std::abs(b.degree - a.degree) == 1 && std::abs(move) == 3) ++out.oneStepFullJumps;
    }
    int withPlayer = 0, breakdownBars = 0, breakdownArrows = 0;
    out.breakdownFewestInABar = 1 << 30;
    std::vector<bool> playerHas(score.bars.size(), false);
    for (const ChartNote& note : notes) {
        if (note.singer == Singer::Player) playerHas[note.bar] = true;
    }
    for (std::size_t b = 0; b < score.bars.size(); ++b) {
        const Bar& bar = score.bars[b];
        withPlayer += playerHas[b];
        if (bar.block == Block::Breakdown && bar.singer != Singer::None) {
            ++breakdownBars;
            breakdownArrows += barArrows[b];
            out.breakdownFewestInABar = std::min(out.breakdownFewestInABar, barArrows[b]);
        }
    }
    if (!breakdownBars) out.breakdownFewestInABar = 0;
    out.chordShare = out.arrows ? static_cast<double>(out.chords) / out.arrows : 0;
    out.playerArrowsPerSecond = out.playerArrows / score.LengthSeconds();
    out.barsWithPlayerArrows = static_cast<double>(withPlayer) / static_cast<double>(score.bars.size());
    out.breakdownArrowsPerBar = breakdownBars ? static_cast<double>(breakdownArrows) / breakdownBars : 0;
    out.contourShare = out.pitchMoves ? static_cast<double>(following) / out.pitchMoves : 0;
    return out;
}

}  // namespace Beatclash::Content
