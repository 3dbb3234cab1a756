/*
 * Boils a chart down to counts and shares by reading its arrows against the score they came from.
 * One function walks the arrows with running state per side, then the bars, and turns the tallies
 * into ratios at the end; the other looks back and ahead from the player's phrase-ending notes to
 * sort how a turn closes. Both count on arrows listed in time order, and both leave a chord's
 * added arrow out of what they read from the tune.
 */
#include "ChartMeasures.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace Beatclash::Content {

ChartFigures MeasureChart(const Score& score, const std::vector<ChartNote>& notes) {
    ChartFigures out;
    out.arrows = static_cast<int>(notes.size());
    std::vector<int> barArrows(score.bars.size(), 0);
    std::map<Singer, const ChartNote*> previous;  // the side's last arrow
    struct Moment {
        double time = -1e9;
        std::set<int> lanes;
    };
    std::map<Singer, Moment> moments;  // each side's latest arrows
    // Preset far in the past: a missing entry would start at 0, and a side's first arrow at 0 ms
    // would then count as a chord.
    std::map<Singer, double> lastTime{{Singer::Opponent, -1e9}, {Singer::Player, -1e9}};
    int following = 0;
    for (const ChartNote& note : notes) {
        if (note.singer == score.bars[note.bar].singer) ++barArrows[note.bar];
        if (note.singer == Singer::Player) ++out.playerArrows;
        // Exact comparison, so the two arrows of a chord must carry the identical time.
        if (note.time == lastTime[note.singer]) ++out.chords;
        lastTime[note.singer] = note.time;

        // A jack repeats a lane of the side's arrows just before (both of a chord's).
        Moment& last = moments[note.singer];
        // The lanes must be tested before they are cleared. After a chord in lanes 0 and 2 at 1000
        // ms, an arrow in lane 2 at 1120 ms is a jack; at 1150 ms it is not.
        if (note.time != last.time) {
            if (note.time - last.time < 150.0 && last.lanes.count(note.direction)) ++out.jacksUnder150Ms;
            last.time = note.time;
            last.lanes.clear();
        }
        last.lanes.insert(note.direction);

        // The contour is read on the tune's own notes, not on the added arrow of a chord.
        if (note.chordPartner) continue;
        const ChartNote* before = previous[note.singer];
        // Stored before the phrase test, so a phrase's first note is skipped itself but still
        // serves as the start for the second.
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
        // The test for a zero move is needed: with a falling pitch and no move both comparisons
        // are false, hence equal, and the arrow would pass as following.
        following += (move > 0) == (pitch > 0) && move != 0;
        if (std::abs(b.degree - a.degree) == 1 && std::abs(move) == 3) ++out.oneStepFullJumps;
    }
    int withPlayer = 0, breakdownBars = 0, breakdownArrows = 0;
    // Larger than a real count, so the first breakdown bar replaces it; reset to 0 below when
    // there is none.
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
    double first = -1, last = -1;
    for (const ChartNote& note : notes) {
        if (note.singer != Singer::Player) continue;
        if (first < 0) first = note.time;
        last = note.time;
    }
    // A single arrow, or none, leaves no span to divide by and gives 0.
    out.playerArrowsPerSecond = last > first ? out.playerArrows / ((last - first) / 1000.0) : 0;
    out.barsWithPlayerArrows = static_cast<double>(withPlayer) / static_cast<double>(score.bars.size());
    out.breakdownArrowsPerBar = breakdownBars ? static_cast<double>(breakdownArrows) / breakdownBars : 0;
    out.contourShare = out.pitchMoves ? static_cast<double>(following) / out.pitchMoves : 0;
    return out;
}

TurnEndings MeasureTurnEndings(const Score& score, const std::vector<ChartNote>& notes) {
    TurnEndings out;
    const double beatMs = score.MsPerBeat();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const ChartNote& note = notes[i];
        const MelodyNote& sung = score.melody[note.melodyIndex];
        if (note.singer != Singer::Player || !sung.phraseEnd || note.chordPartner) continue;
        const bool chord = i > 0 && notes[i - 1].chordPartner && notes[i - 1].time == note.time;
        // The turn is over where the next bar of another singer begins.
        std::size_t bar = static_cast<std::size_t>(note.bar);
        while (bar + 1 < score.bars.size() && score.bars[bar + 1].singer == Singer::Player) ++bar;
        const double turnEnd = score.TickToMs(score.bars[bar].startTick + score.TicksPerBar());
        const double soundEnd = score.TickToMs(sung.event.tick + sung.event.duration);
        const ChartNote* before = nullptr;
        // Counts down from i - 1 to 0 without the unsigned index wrapping inside the loop.
        for (std::size_t j = i; j-- > 0;) {
            if (notes[j].singer == Singer::Player && !notes[j].chordPartner) {
                before = &notes[j];
                break;
            }
        }
        // The first match wins, so a held chord counts as a chord. At 120 BPM a beat is 500 ms: a
        // rest needs 495 ms of silence, a run a gap of at most 251 ms, which leaves room for
        // rounding.
        if (chord)
            ++out.chord;
        else if (note.length > 0)
            ++out.hold;
        else if (turnEnd - soundEnd >= beatMs * 0.99)
            ++out.rest;
        else if (before && note.time - before->time <= beatMs / 2 + 1)
            ++out.run;
        else
            ++out.other;
    }
    return out;
}

}  // namespace Beatclash::Content
