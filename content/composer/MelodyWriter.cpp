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
    // A driving tune, over 0.7, leaves the long and empty beats more and more to the cadence.
    const double drive = std::clamp((energy - 0.7) / 0.3, 0.0, 1.0);
    for (Cell cell : {Cell::Quarter, Cell::Hold, Cell::Rest, Cell::Offbeat}) {
        weights[static_cast<int>(cell)] *= 1 - 0.7 * drive;
    }
    return weights;
}

int CadenceBeats(int meter) { return meter == 3 ? 3 : 2; }

// From this energy on a song's choruses are sung with passing notes.
constexpr double DRIVING_ENERGY = 0.85;

// The rhythm of one phrase, a cell per beat, ending on a long note. The first `kept` beats
// are taken from `keep` (an answer keeps its call's first half). A sparse phrase (`sparse`
// beats from one note to the next, 0 for none) sings long notes only.
std::vector<Cell> PlanCells(int beats, int meter, double energy, int sparse, const Style& style, Random& random,
                            const std::vector<Cell>& keep = {}, int kept = 0) {
    const int cadenceBeats = CadenceBeats(meter);
    std::vector<double> weights = CellWeights(style, energy);
    std::vector<Cell> cells(beats, Cell::Quarter);
    for (int b = 0; b < kept; ++b) cells[b] = keep[b];
    for (int b = kept; b < beats - cadenceBeats && sparse; ++b) {
        // A long note every `sparse` beats, now and then cut short by a beat's rest.
        const int position = b % sparse;
        const bool rest = position == sparse - 1 && position >= 1 && random.Chance(0.35);
        cells[b] = position == 0 ? Cell::Quarter : rest ? Cell::Rest : Cell::Hold;
    }
    for (int b = kept; b < beats - cadenceBeats && !sparse; ++b) {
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
    // The phrase comes to rest on a long note, most often; or runs into a short last note; or
    // sings a short last note and leaves a beat's rest before the other singer comes in.
    cells[beats - cadenceBeats] = Cell::Quarter;
    for (int b = beats - cadenceBeats + 1; b < beats; ++b) cells[b] = Cell::Hold;
    const double ending = sparse ? 0 : random.Fork("ending").Unit();
    if (ending >= 0.75) {
        cells[beats - 2] = Cell::Eighths;
        cells[beats - 1] = Cell::Quarter;
    } else if (ending >= 0.5) {
        cells[beats - 1] = Cell::Rest;
    }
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
        if (n == 0 || n + 1 == notes.size()) note.level = 0;  // every chart has each phrase's ends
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
// between them, following a rise-and-fall contour; an answer also stays near its call over
// the first `echoed` notes, the ones whose rhythm it keeps.
void ChoosePitches(std::vector<TuneNote>& notes, const std::vector<const Chord*>& chords, int meter, Ending ending,
                   const std::vector<TuneNote>* echo, int echoed, Random& random) {
    const int stepsPerBar = meter * STEPS_PER_BEAT;
    const int count = static_cast<int>(notes.size());
    const int start = echo ? (*echo)[0].degree : std::vector<int>{0, 2, 4, 2}[random.Below(4)];
    const int peak = random.Between(4, 7);
    const int peakIndex =
        std::clamp(static_cast<int>(std::lround(count * (0.45 + 0.3 * random.Unit()))), 1, std::max(1, count - 2));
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
                if (echo && i < echoed) cost += 1.5 * std::abs(d - (*echo)[i].degree);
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

// Splits some notes of a tune into quicker ones that pass on towards the next note: the last
// chorus sings its tune with more notes. The split of a note depends only on where it sits and
// on `seed`, and a note across or up to the phrase's `middle` is left whole, so a call and an
// answer that share their first half are split alike there.
std::vector<TuneNote> Embellish(const std::vector<TuneNote>& notes, const std::vector<const Chord*>& chords, int meter,
                                int middle, std::uint64_t seed) {
    const int stepsPerBar = meter * STEPS_PER_BEAT;
    std::vector<TuneNote> out;
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const TuneNote& note = notes[n];
        const bool last = n + 1 == notes.size() || (note.step < middle && note.step + note.length >= middle);
        Random decide(HashText(std::to_string(note.step) + ":" + std::to_string(note.length), seed));
        std::vector<int> lengths{note.length};
        if (!last && note.length >= 2 * STEPS_PER_BEAT && note.step % STEPS_PER_BEAT == 0) {
            lengths = {STEPS_PER_BEAT, note.length - STEPS_PER_BEAT};  // a long note sung twice
        } else if (!last && note.length == STEPS_PER_BEAT && note.step % STEPS_PER_BEAT == 0) {
            double pick = decide.Unit();
            if (pick < 0.3)
                lengths = {2, 1, 1};
            else if (pick < 0.75)
                lengths = {2, 2};
        } else if (!last && note.length == 2 && decide.Chance(0.4)) {
            lengths = {1, 1};
        }
        const int next = last ? note.degree : notes[n + 1].degree;
        int step = note.step, degree = note.degree;
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            const Chord& chord = *chords[std::min<int>(step / stepsPerBar, static_cast<int>(chords.size()) - 1)];
            TuneNote piece = note;
            piece.step = step;
            piece.length = lengths[k];
            if (k > 0) {
                const int within = step % STEPS_PER_BEAT;
                const int beatInBar = (step % stepsPerBar) / STEPS_PER_BEAT;
                piece.strong = (within == 0 && (beatInBar == 0 || (meter == 4 && beatInBar == 2))) ||
                               piece.length >= STEPS_PER_BEAT;
                piece.level = within == 0 ? 0 : within == 2 ? 1 : 2;
                if (piece.length >= STEPS_PER_BEAT) piece.level = std::min(piece.level, 1);
                const int toward = next > degree ? 1 : next < degree ? -1 : (degree < MELODY_HIGH_DEGREE ? 1 : -1);
                if (piece.strong) {
                    // A chord tone, the nearest one on the way to the next note.
                    int best = degree;
                    for (int d = MELODY_LOW_DEGREE; d <= MELODY_HIGH_DEGREE; ++d) {
                        if (!chord.IsMelodyChordTone(d) || chord.Avoids(d)) continue;
                        auto cost = [&](int x) { return std::abs(x - degree) * 2 + (x - degree == toward ? -1 : 0); };
                        if (!chord.IsMelodyChordTone(best) || cost(d) < cost(best)) best = d;
                    }
                    degree = best;
                } else {
                    const int candidate = std::clamp(degree + toward, MELODY_LOW_DEGREE, MELODY_HIGH_DEGREE);
                    if (!chord.Avoids(candidate)) degree = candidate;
                }
                piece.degree = degree;
            }
            out.push_back(piece);
            step += lengths[k];
        }
    }
    return out;
}

// Whether a bar of the answer's second half has the rhythm of the call's bar.
bool AnswerEchoesCall(const Tune& tune, int bars, int meter) {
    const int stepsPerBar = meter * STEPS_PER_BEAT;
    auto rhythm = [&](const std::vector<TuneNote>& notes, int bar) {
        std::vector<std::pair<int, int>> onsets;
        for (const TuneNote& note : notes) {
            if (note.step / stepsPerBar == bar) onsets.emplace_back(note.step % stepsPerBar, note.length);
        }
        return onsets;
    };
    for (int bar = (bars + 1) / 2; bar < bars; ++bar) {
        if (rhythm(tune.call, bar) == rhythm(tune.answer, bar)) return true;
    }
    return false;
}

struct TuneContext {
    int meter = 4;
    double energy = 0.5;
    int sparse = 0;  // beats between the notes of a sparse phrase, 0 for a normal one
    const Style* style = nullptr;
};

Tune WriteTune(const Phrase& call, const Phrase& answer, const Form& form, const TuneContext& context, Random& random) {
    auto chordsOf = [&](const Phrase& phrase) {
        std::vector<const Chord*> chords;
        for (int b = 0; b < phrase.bars; ++b) chords.push_back(&form.bars[phrase.firstBar + b].chord);
        return chords;
    };
    const int meter = context.meter;
    const int beats = call.bars * meter;
    Tune tune;
    const std::vector<Cell> callCells = PlanCells(beats, meter, context.energy, context.sparse, *context.style, random);
    tune.call = NotesFromCells(callCells, meter);
    ChoosePitches(tune.call, chordsOf(call), meter, Ending::Question, nullptr, 0, random);

    // The answer keeps the call's first half and says every bar of its second half another
    // way. In three-four the last bar is all cadence, so the answer comes home a beat's half
    // late there.
    const int kept = beats / 2;
    auto answerCadence = [&](std::vector<Cell>& cells) {
        if (meter == 3) cells[beats - CadenceBeats(meter)] = Cell::Eighths;
    };
    auto sameBar = [&](const std::vector<Cell>& cells, int bar) {
        return std::equal(cells.begin() + bar * meter, cells.begin() + (bar + 1) * meter,
                          callCells.begin() + bar * meter);
    };
    const int firstVariedBar = (kept + meter - 1) / meter;
    auto echoes = [&](const std::vector<Cell>& cells) {
        for (int bar = firstVariedBar; bar < call.bars; ++bar) {
            if (sameBar(cells, bar)) return true;
        }
        return false;
    };
    std::vector<Cell> answerCells;
    for (int attempt = 0; attempt < 24; ++attempt) {
        answerCells = PlanCells(beats, meter, context.energy, context.sparse, *context.style, random, callCells, kept);
        answerCadence(answerCells);
        if (!echoes(answerCells)) break;
    }
    // Still the same somewhere: that bar's first free beat takes another simple figure.
    for (int bar = firstVariedBar; bar < call.bars; ++bar) {
        if (!sameBar(answerCells, bar)) continue;
        Cell& cell = answerCells[std::max(kept, bar * meter)];
        cell = cell == Cell::Quarter ? (context.sparse ? Cell::Offbeat : Cell::Eighths) : Cell::Quarter;
    }
    tune.answer = NotesFromCells(answerCells, meter);
    int echoed = 0;
    while (echoed < static_cast<int>(tune.answer.size()) && tune.answer[echoed].step < kept * STEPS_PER_BEAT) ++echoed;
    ChoosePitches(tune.answer, chordsOf(answer), meter, Ending::Home, &tune.call, echoed, random);
    return tune;
}

Tune EmbellishTune(const Tune& tune, const Phrase& call, const Phrase& answer, const Form& form, int meter,
                   Random& random) {
    auto chordsOf = [&](const Phrase& phrase) {
        std::vector<const Chord*> chords;
        for (int b = 0; b < phrase.bars; ++b) chords.push_back(&form.bars[phrase.firstBar + b].chord);
        return chords;
    };
    const std::uint64_t seed = random.Next();
    const int middle = call.bars * meter * STEPS_PER_BEAT / 2;
    return {Embellish(tune.call, chordsOf(call), meter, middle, seed),
            Embellish(tune.answer, chordsOf(answer), meter, middle, seed)};
}

}  // namespace

namespace {

// The singers are softer in a verse and in the breakdown, louder in the last chorus.
int BlockLoudness(Block block) {
    switch (block) {
        case Block::Verse:
            return -6;
        case Block::Breakdown:
            return -16;
        case Block::LastChorus:
            return 8;
        default:
            return 0;
    }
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
            // The last chorus sings the chorus tune with more notes in it.
            int chorusPairs = 0;
            while (tunes.count({static_cast<int>(Block::Chorus), chorusPairs})) ++chorusPairs;
            auto chorus = chorusPairs ? tunes.find({static_cast<int>(Block::Chorus), call.pairInBlock % chorusPairs})
                                      : tunes.end();
            if (call.block == Block::LastChorus && chorus != tunes.end()) {
                // Busier than any tune before it, however busy the verses were.
                std::size_t busiest = 0;
                for (const auto& [other, tune] : tunes) {
                    if (other.first == static_cast<int>(Block::LastChorus)) continue;
                    busiest = std::max(busiest, tune.call.size() + tune.answer.size());
                }
                Tune last = chorus->second;
                for (int round = 0; round < 8 && last.call.size() + last.answer.size() <= busiest; ++round) {
                    Tune busier = EmbellishTune(last, call, answer, form, song.meter, random);
                    if (!AnswerEchoesCall(busier, call.bars, song.meter)) last = busier;
                }
                found = tunes.emplace(key, last).first;
            } else {
                // The breakdown sings long notes, slower than the easiest chart's arrows.
                const int sparse = call.block != Block::Breakdown ? 0 : song.meter == 3 ? 3 : 4;
                TuneContext context{song.meter, form.bars[call.firstBar].energy, sparse, &style};
                Tune tune = WriteTune(call, answer, form, context, random);
                // A driving song sings its choruses with passing notes too; the last chorus
                // then adds more.
                if (call.block == Block::Chorus && song.energy >= DRIVING_ENERGY) {
                    Tune busier = EmbellishTune(tune, call, answer, form, song.meter, random);
                    if (!AnswerEchoesCall(busier, call.bars, song.meter)) tune = busier;
                }
                found = tunes.emplace(key, tune).first;
            }
        }
        const int loudness = BlockLoudness(call.block);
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
                // A slight gap between notes, so repeated notes are heard as two; a wider one
                // before the same pitch again, which a slow release would otherwise blur.
                const bool repeats = n + 1 < notes.size() && notes[n + 1].degree == tuneNote.degree &&
                                     notes[n + 1].step == tuneNote.step + tuneNote.length;
                note.event.duration = std::max<std::int64_t>(60, endTick - startTick - (repeats ? 72 : 24));
                note.event.pitch = song.key.PitchOfDegree(tuneNote.degree, tonicPitch);
                int velocity = (tuneNote.strong ? 100 : 86) + loudness;
                if (note.phraseStart) velocity = 106 + loudness;
                note.event.velocity = std::clamp(velocity + random.Between(-4, 4), 1, 127);
                melody.push_back(note);
            }
        }
    }
    return melody;
}

}  // namespace Beatclash::Content
