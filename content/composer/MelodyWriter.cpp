#include "MelodyWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace Beatclash::Content {
namespace {

struct TuneNote {
    int step = 0;    // from the phrase start
    int length = 1;  // in steps
    int degree = 0;
    int level = 0;
    bool strong = false;
};

struct Tune {
    std::vector<TuneNote> call, answer;
};

bool StartsOnBeat(Cell cell) { return CellShape(cell)[0] == 'x'; }

bool IsSixteenthCell(Cell cell) {
    return cell == Cell::DottedEighth || cell == Cell::SixteenthsEighth || cell == Cell::EighthSixteenths ||
           cell == Cell::FourSixteenths || cell == Cell::Pickup;
}

std::vector<double> CellWeights(const Style& style, double energy) {
    std::vector<double> weights(CELL_COUNT);
    for (int i = 0; i < CELL_COUNT; ++i) {
        weights[i] = style.calmCells[i] * (1 - energy) + style.busyCells[i] * energy;
        if (IsSixteenthCell(static_cast<Cell>(i))) weights[i] *= std::min(1.0, 2 * energy);
    }
    return weights;
}

// The rhythm of one phrase, a cell per beat, ending on a long note.
std::vector<Cell> PlanCells(int beats, int meter, double energy, const Style& style, Random& random) {
    const int cadenceBeats = meter == 3 ? 3 : 2;
    std::vector<double> weights = CellWeights(style, energy);
    std::vector<Cell> cells(beats, Cell::Quarter);
    for (int b = 0; b < beats - cadenceBeats; ++b) {
        // Later bars often repeat the first bar's beat: a motif the ear can follow.
        if (b >= meter && random.Chance(0.45)) {
            Cell copy = cells[b - meter];
            bool fits = !(copy == Cell::Hold && cells[b - 1] == Cell::Rest) &&
                        !(copy == Cell::Rest && cells[b - 1] == Cell::Rest);
            if (fits) {
                cells[b] = copy;
                continue;
            }
        }
        for (int attempt = 0;; ++attempt) {
            Cell cell = static_cast<Cell>(random.Weighted(weights));
            if (attempt > 40) cell = Cell::Quarter;
            bool ok = true;
            if (b == 0 && !StartsOnBeat(cell)) ok = false;
            if (b > 0 && cell == Cell::Hold && cells[b - 1] == Cell::Rest) ok = false;
            if (b > 0 && cell == Cell::Rest && (cells[b - 1] == Cell::Rest || cells[b - 1] == Cell::Pickup)) ok = false;
            if (b > 0 && cell == Cell::FourSixteenths && cells[b - 1] == Cell::FourSixteenths) ok = false;
            if (b > 0 && cell == Cell::Hold && cells[b - 1] == Cell::Hold) ok = false;
            if (b == beats - cadenceBeats - 1 && cell == Cell::Pickup) ok = false;
            if (ok) {
                cells[b] = cell;
                break;
            }
        }
    }
    cells[beats - cadenceBeats] = Cell::Quarter;
    for (int b = beats - cadenceBeats + 1; b < beats; ++b) cells[b] = Cell::Hold;
    return cells;
}

std::vector<TuneNote> NotesFromCells(const std::vector<Cell>& cells, int meter) {
    std::vector<TuneNote> notes;
    const int total = static_cast<int>(cells.size()) * STEPS_PER_BEAT;
    bool sounding = false;
    auto close = [&](int step) {
        if (sounding) notes.back().length = step - notes.back().step;
        sounding = false;
    };
    for (int b = 0; b < static_cast<int>(cells.size()); ++b) {
        const char* shape = CellShape(cells[b]);
        for (int i = 0; i < STEPS_PER_BEAT; ++i) {
            int step = b * STEPS_PER_BEAT + i;
            if (shape[i] == 'x') {
                close(step);
                notes.push_back({step, 1, 0, 0, false});
                sounding = true;
            } else if (shape[i] == '.') {
                close(step);
            }
        }
    }
    close(total - 1);  // a breath before the other singer comes in
    const int stepsPerBar = meter * STEPS_PER_BEAT;
    for (std::size_t n = 0; n < notes.size(); ++n) {
        auto& note = notes[n];
        int within = note.step % STEPS_PER_BEAT;
        note.level = within == 0 ? 0 : within == 2 ? 1 : 2;
        if (note.length >= STEPS_PER_BEAT) note.level = std::min(note.level, 1);
        if (n == 0) note.level = 0;
        int beatInBar = (note.step % stepsPerBar) / STEPS_PER_BEAT;
        bool strongBeat = within == 0 && (beatInBar == 0 || (meter == 4 && beatInBar == 2));
        note.strong = strongBeat || note.length >= STEPS_PER_BEAT || n + 1 == notes.size();
    }
    return notes;
}

double MotionCost(int interval) {
    static const double costs[] = {1.0, 0.0, 0.5, 1.2, 1.8, 2.6};
    int size = std::abs(interval);
    return size < 6 ? costs[size] : 4.0;
}

enum class Ending { Question, Home };

// Chooses a degree for every note: chord tones on strong beats, steps and small leaps
// between them, following a rise-and-fall contour; an answer also stays near its call.
void ChoosePitches(std::vector<TuneNote>& notes, const std::vector<const Chord*>& chords, int meter,
                   Ending ending, const std::vector<TuneNote>* echo, Random& random) {
    const int stepsPerBar = meter * STEPS_PER_BEAT;
    const int count = static_cast<int>(notes.size());
    const int start = echo ? (*echo)[0].degree : std::vector<int>{0, 2, 4, 2}[random.Below(4)];
    const int peak = random.Between(4, 7);
    const int peakIndex = std::clamp(static_cast<int>(std::lround(count * (0.45 + 0.3 * random.Unit()))), 1,
                                     std::max(1, count - 2));
    const int end = ending == Ending::Home ? 0 : random.Between(2, 4);
    auto target = [&](int i) {
        if (i <= peakIndex) return start + (peak - start) * static_cast<double>(i) / peakIndex;
        int rest = std::max(1, count - 1 - peakIndex);
        return peak + (end - peak) * static_cast<double>(i - peakIndex) / rest;
    };

    int previous = start, lastInterval = 0, repeats = 0;
    for (int i = 0; i < count; ++i) {
        auto& note = notes[i];
        const Chord& chord = *chords[std::min<int>(note.step / stepsPerBar, static_cast<int>(chords.size()) - 1)];
        const bool last = i + 1 == count;
        auto allowed = [&](int d, bool strict) {
            if (chord.Avoids(d)) return false;
            if (note.strong && !chord.IsMelodyChordTone(d)) return false;
            if (last && strict) {
                bool isRoot = DegreeClass(d) == chord.root;
                if (ending == Ending::Home && !isRoot) return false;
                if (ending == Ending::Question && isRoot) return false;
            }
            return true;
        };
        int best = previous;
        double bestCost = std::numeric_limits<double>::max();
        for (int pass = 0; pass < 3 && bestCost == std::numeric_limits<double>::max(); ++pass) {
            int reach = pass == 0 ? 5 : 12;
            for (int d = MELODY_LOW_DEGREE; d <= MELODY_HIGH_DEGREE; ++d) {
                if (i > 0 && std::abs(d - previous) > reach) continue;
                if (!allowed(d, pass < 2)) continue;
                double cost = MotionCost(i == 0 ? 0 : d - previous) * (i == 0 ? 0 : 1);
                int interval = d - previous;
                if (std::abs(lastInterval) >= 3 && interval != 0 && (interval > 0) == (lastInterval > 0)) cost += 1.5;
                if (interval == 0 && repeats >= 2) cost += 2.0;
                cost += 0.45 * std::abs(d - target(i));
                if (!note.strong && note.level == 0 && chord.IsMelodyChordTone(d)) cost -= 0.3;
                if (echo) {
                    double weight = i < count / 2 ? 1.5 : 0.6;
                    cost += weight * std::abs(d - (*echo)[i].degree);
                }
                cost += 0.9 * random.Unit();
                if (cost < bestCost) {
                    bestCost = cost;
                    best = d;
                }
            }
        }
        note.degree = best;
        repeats = (i > 0 && best == previous) ? repeats + 1 : 0;
        lastInterval = i > 0 ? best - previous : 0;
        previous = best;
    }
}

Tune WriteTune(const Phrase& call, const Phrase& answer, const Form& form, int meter, double energy,
               const Style& style, Random& random) {
    auto chordsOf = [&](const Phrase& phrase) {
        std::vector<const Chord*> chords;
        for (int b = 0; b < phrase.bars; ++b) chords.push_back(&form.bars[phrase.firstBar + b].chord);
        return chords;
    };
    Tune tune;
    tune.call = NotesFromCells(PlanCells(call.bars * meter, meter, energy, style, random), meter);
    ChoosePitches(tune.call, chordsOf(call), meter, Ending::Question, nullptr, random);
    tune.answer = tune.call;  // same rhythm
    ChoosePitches(tune.answer, chordsOf(answer), meter, Ending::Home, &tune.call, random);
    return tune;
}

}  // namespace

int SingerTonicPitch(const Key& key, int octaveShift) { return 60 + key.tonic + 12 * octaveShift; }

std::vector<MelodyNote> WriteMelody(const SongDescription& song, const Style& style, const Form& form,
                                    const Score& timing, Random random) {
    std::map<std::pair<int, int>, Tune> tunes;  // by block and pair: repeated blocks sing the same tune
    std::vector<MelodyNote> melody;
    const int stepsPerBar = static_cast<int>(timing.StepsPerBar());
    for (std::size_t p = 0; p + 1 < form.phrases.size(); p += 2) {
        const Phrase& call = form.phrases[p];
        const Phrase& answer = form.phrases[p + 1];
        auto key = std::make_pair(static_cast<int>(call.block), call.pairInBlock);
        auto found = tunes.find(key);
        if (found == tunes.end()) {
            double energy = form.bars[call.firstBar].energy;
            found = tunes.emplace(key, WriteTune(call, answer, form, song.meter, energy, style, random)).first;
        }
        for (const Phrase* phrase : {&call, &answer}) {
            const bool isCall = phrase == &call;
            const auto& notes = isCall ? found->second.call : found->second.answer;
            const int octave = isCall ? song.opponentOctave : song.playerOctave;
            const int tonicPitch = SingerTonicPitch(song.key, octave);
            for (std::size_t n = 0; n < notes.size(); ++n) {
                const auto& tuneNote = notes[n];
                MelodyNote note;
                note.singer = phrase->singer;
                note.step = static_cast<std::int64_t>(phrase->firstBar) * stepsPerBar + tuneNote.step;
                note.bar = static_cast<int>(note.step / stepsPerBar);
                note.lengthSteps = tuneNote.length;
                note.degree = tuneNote.degree;
                note.level = tuneNote.level;
                note.phraseStart = n == 0;
                note.phraseEnd = n + 1 == notes.size();
                std::int64_t startTick = timing.StepToTick(note.step);
                std::int64_t endTick = timing.StepToTick(note.step + tuneNote.length);
                note.event.tick = startTick;
                // A slight gap between notes, so repeated notes are heard as two.
                note.event.duration = std::max<std::int64_t>(60, endTick - startTick - 24);
                note.event.pitch = song.key.PitchOfDegree(tuneNote.degree, tonicPitch);
                int velocity = tuneNote.strong ? 100 : 86;
                if (note.phraseStart) velocity = 106;
                note.event.velocity = std::clamp(velocity + random.Between(-4, 4), 1, 127);
                melody.push_back(note);
            }
        }
    }
    return melody;
}

}  // namespace Beatclash::Content
