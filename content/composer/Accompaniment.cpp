/*
 * Writes the band behind the singers by laying the style's one-bar text patterns over the chords
 * of a form's bars. A pattern is read into onsets, an onset gets a pitch from the bar's chord and
 * a velocity from the bar's energy, and the timing score turns song steps into ticks. The harmony
 * parts hand their last voicing on from bar to bar, so bars must be walked in order. The player's
 * rhythm is added to a finished drum part afterwards and needs a score that already has its
 * melody.
 */
#include "Accompaniment.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Beatclash::Content {
namespace {

// C++ keeps the sign of the dividend, so -3 % 12 is -3; adding the modulus and reducing again
// gives 9.
int Mod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

// One onset of a pattern: where it starts, how many steps it lasts, and its character.
struct Onset {
    int step;
    int length;
    char symbol;
};

// A dot is a rest and a dash prolongs the onset before it: "x--.o-.." reads as x at step 0 for
// three steps and o at step 4 for two. A pattern of the wrong length throws, as it would shift
// against the bar.
std::vector<Onset> ReadPattern(const std::string& pattern, int stepsPerBar) {
    if (static_cast<int>(pattern.size()) != stepsPerBar) {
        throw std::logic_error("pattern \"" + pattern + "\" does not fill one bar");
    }
    std::vector<Onset> onsets;
    for (int i = 0; i < stepsPerBar; ++i) {
        char c = pattern[i];
        // Dashes already counted into an onset's length come by here too and are skipped like
        // rests.
        if (c == '.' || c == '-') continue;
        int length = 1;
        while (i + length < stepsPerBar && pattern[i + length] == '-') ++length;
        onsets.push_back({i, length, c});
    }
    return onsets;
}

// Wraps around the list, which must not be empty; the index must not be negative.
const std::string& Cycle(const std::vector<std::string>& patterns, int index) {
    return patterns[index % patterns.size()];
}

bool ChorusLike(Block block) { return block == Block::Chorus || block == Block::LastChorus; }

// The final hit rings for a little over half of the time left after it; the renderer fades
// the rest.
std::int64_t FinalHitTicks(const Score& timing, const Bar& bar) {
    // Multiplies before dividing to keep the integer precision: 1920 ticks left give 1056. Needs
    // endTick to be set already; the floor of 60 keeps a very short ending audible.
    return std::max<std::int64_t>(60, (timing.endTick - bar.startTick) * 11 / 20);
}

void AddFinalHit(Part& part, const Score& timing, const Bar& bar, int pitch, int velocity) {
    part.notes.push_back({bar.startTick, FinalHitTicks(timing, bar), pitch, velocity});
}

// Energy 0 gives 0.85 and 1 gives 1.15; 0.5 leaves a velocity as written.
double EnergyScale(double energy) { return 0.85 + 0.3 * energy; }

// The clamp matters at both ends: base 118 at energy 1 scales to 135, above 127 even with the
// lowest draw, and a note-on of velocity 0 means note off in MIDI.
int Velocity(int base, double energy, Random& random) {
    return std::clamp(static_cast<int>(base * EnergyScale(energy)) + random.Between(-5, 5), 1, 127);
}

// `step` counts from the start of the song, not of the bar. The release is cut from the end so
// that repeated notes stay apart: with steps of 120 ticks, two steps last 220 at the default
// release.
void AddNote(Part& part, const Score& timing, std::int64_t step, int length, int pitch, int velocity,
             int releaseTicks = 20) {
    std::int64_t start = timing.StepToTick(step);
    std::int64_t end = timing.StepToTick(step + length);
    part.notes.push_back({start, std::max<std::int64_t>(30, end - start - releaseTicks), pitch, velocity});
}

// C, pitch class 0, gives 33 + 3 = 36.
int BassRoot(int pitchClass) { return 33 + Mod(pitchClass - 9, 12); }  // A1 .. G#2

}  // namespace

// Tries every inversion on every bottom note in the range, stacking the other tones upwards as
// closely as they go, and keeps the cheapest. After C as 48 52 55, F becomes 48 53 57: the voices
// move 3 semitones, plus 0.5 for the inversion, against 15 for 53 57 60. Throws when nothing fits.
std::vector<int> VoiceChord(const Chord& chord, int low, int high, const std::vector<int>& previous) {
    const auto& pcs = chord.pitchClasses;
    const int size = static_cast<int>(pcs.size());
    std::vector<int> best;
    double bestCost = std::numeric_limits<double>::max();
    for (int inversion = 0; inversion < size; ++inversion) {
        for (int bottom = low; bottom <= high; ++bottom) {
            if (Mod(bottom, 12) != pcs[inversion]) continue;
            std::vector<int> voicing{bottom};
            for (int k = 1; k < size; ++k) {
                int pc = pcs[(inversion + k) % size];
                int pitch = voicing.back() + 1;
                while (Mod(pitch, 12) != pc) ++pitch;
                voicing.push_back(pitch);
            }
            if (voicing.back() > high) continue;
            double cost = 0;
            // Voices are compared one by one, which needs equal counts. For the first chord, or
            // after a change in the number of tones, closeness to the middle of the range decides.
            if (previous.size() == voicing.size()) {
                for (int k = 0; k < size; ++k) cost += std::abs(voicing[k] - previous[k]);
            } else {
                double middle = (low + high) / 2.0;
                for (int pitch : voicing) cost += std::abs(pitch - middle);
            }
            // Movement is counted in whole semitones, so even the third inversion of a four-note
            // chord, at 0.75, does not outweigh one semitone.
            cost += inversion * 0.25;  // root position wins ties
            if (cost < bestCost) {
                bestCost = cost;
                best = voicing;
            }
        }
    }
    if (best.empty()) throw std::logic_error("no voicing of " + chord.numeral + " fits the range");
    return best;
}

// The generator's draws happen in bar and pattern order, so one extra draw changes the velocities
// and fills that follow it.
Part WriteDrums(const SongDescription& song, const Style& style, const Form& form, const Score& timing, Random random) {
    Part part{"drums", DRUM_CHANNEL, song.drumKit, 100, 64, 30, {}};
    const int stepsPerBar = static_cast<int>(timing.StepsPerBar());
    constexpr int CRASH = 49;
    static const int toms[] = {50, 48, 45, 43};
    for (const Bar& bar : form.bars) {
        const std::int64_t first = static_cast<std::int64_t>(bar.index) * stepsPerBar;
        if (bar.block == Block::Outro) {
            AddFinalHit(part, timing, bar, CRASH, 118);
            AddFinalHit(part, timing, bar, 36, 118);
            AddFinalHit(part, timing, bar, 38, 100);
            continue;
        }
        if (bar.block == Block::Breakdown) {
            // The drums rest, and come back in the breakdown's last bar with a roll that
            // swells into the last chorus.
            if (!bar.blockEnd) continue;
            for (int i = stepsPerBar / 2; i < stepsPerBar; ++i) {
                // With 16 steps to a bar the roll rises from 40 at step 8 to 110 at step 15. It
                // bypasses Velocity, so neither energy nor chance disturbs the swell.
                int velocity = 40 + 80 * (i - stepsPerBar / 2) / (stepsPerBar / 2);
                AddNote(part, timing, first + i, 1, 38, velocity, 0);
            }
            continue;
        }
        // The second test gives the intro's last bar a fill even if it is not marked as a block's
        // end. It reads the following bar, so an intro must not close the form.
        const bool fill = bar.blockEnd || (bar.block == Block::Intro && form.bars[bar.index + 1].block != Block::Intro);
        const int fillFrom = stepsPerBar - STEPS_PER_BEAT;
        const auto& lines = ChorusLike(bar.block) ? style.chorusDrums : style.verseDrums;
        for (const auto& line : lines) {
            for (const Onset& onset : ReadPattern(line.pattern, stepsPerBar)) {
                // The last beat of a fill bar is cleared for the fill; note 36 alone keeps its
                // pattern there.
                if (fill && onset.step >= fillFrom && line.note != 36) continue;
                // A symbol's place here is its index into `velocities`, so the two must keep the
                // same order: o is third and gets 70.
                static const std::string symbols = "Xxog";
                static const int velocities[] = {118, 96, 70, 42};
                auto found = symbols.find(onset.symbol);
                if (found == std::string::npos) throw std::logic_error("bad drum symbol in " + line.pattern);
                int velocity = velocities[found];
                if (bar.block == Block::Intro) velocity = velocity * 4 / 5;
                AddNote(part, timing, first + onset.step, 1, line.note, Velocity(velocity, bar.energy, random), 0);
            }
        }
        if (fill) {
            // One draw decides the whole fill: down the four toms or repeated on note 38, with
            // base velocities of 70, 82, 94 and 106. The tom table must hold at least as many
            // entries as a beat has steps.
            bool useToms = random.Chance(0.5);
            for (int i = 0; i < STEPS_PER_BEAT; ++i) {
                int note = useToms ? toms[i] : 38;
                AddNote(part, timing, first + fillFrom + i, 1, note, Velocity(70 + 12 * i, bar.energy, random), 0);
            }
        }
        // In the last chorus a crash marks every second phrase, counted from the first phrase's
        // first bar: every eight bars when phrases are four bars long.
        const bool phraseStart =
            bar.block == Block::LastChorus && (bar.index - form.phrases.front().firstBar) % (2 * form.phraseBars) == 0;
        // A verse opens without a crash unless it follows the intro, where the branch below gives
        // a softer one.
        if ((bar.blockStart && bar.block != Block::Verse) || phraseStart) {
            AddNote(part, timing, first, 1, CRASH, Velocity(104, bar.energy, random), 0);
        } else if (bar.blockStart && bar.index > 0 && form.bars[bar.index - 1].block == Block::Intro) {
            AddNote(part, timing, first, 1, CRASH, Velocity(96, bar.energy, random), 0);
        }
    }
    return part;
}

// Doubles the player's sung notes on the side stick, outside the breakdown, where the drums rest.
// The notes are appended after the finished drum part, so its list is no longer in time order.
void AddPlayerRhythm(Part& drums, const Score& score, Random random) {
    constexpr int SIDE_STICK = 37;
    for (const MelodyNote& note : score.melody) {
        const Bar& bar = score.bars[note.bar];
        if (note.singer != Singer::Player || bar.block == Block::Breakdown) continue;
        // Notes between the eighths fall where the band is busiest around them: harder.
        const int base = note.step % 2 ? 100 : 84;
        drums.notes.push_back({note.event.tick, 60, SIDE_STICK, Velocity(base, bar.energy, random)});
    }
}

Part WriteBass(const SongDescription& song, const Style& style, const Form& form, const Score& timing, Random random) {
    Part part{"bass", 1, song.bass, 104, 64, 20, {}};
    // A negative instrument means the song has no bass, and the part stays without notes.
    if (song.bass < 0) return part;
    const int stepsPerBar = static_cast<int>(timing.StepsPerBar());
    int barInBlock = 0;
    for (const Bar& bar : form.bars) {
        // Restarting the count at a block's first bar makes the pattern cycle begin afresh there:
        // two patterns play as 0, 1, 0, 1 in each block.
        barInBlock = (bar.blockStart || bar.index == 0) ? 0 : barInBlock + 1;
        const std::int64_t first = static_cast<std::int64_t>(bar.index) * stepsPerBar;
        const Chord& chord = bar.chord;
        const int root = BassRoot(chord.pitchClasses[0]);
        if (bar.block == Block::Outro) {
            AddFinalHit(part, timing, bar, root, 108);
            continue;
        }
        if (bar.block == Block::Breakdown) {  // one long root a bar
            AddNote(part, timing, first, stepsPerBar, root, Velocity(78, bar.energy, random), 30);
            continue;
        }
        const Bar* next = bar.index + 1 < static_cast<int>(form.bars.size()) ? &form.bars[bar.index + 1] : nullptr;
        const auto& patterns = ChorusLike(bar.block) ? style.chorusBass : style.verseBass;
        int walking = 0;
        for (const Onset& onset : ReadPattern(Cycle(patterns, barInBlock), stepsPerBar)) {
            int pitch = root;
            // Lifts a pitch class to the nearest place at or above the root: over G# at 44, D# is
            // Mod(3 - 8, 12) = 7 higher, at 51.
            auto above = [&](int pc) { return root + Mod(pc - chord.pitchClasses[0], 12); };
            switch (onset.symbol) {
                case 'R':
                    pitch = root;
                    break;
                case '3':
                    pitch = above(chord.pitchClasses[1]);
                    break;
                case '5':
                    pitch = above(chord.pitchClasses[2]);
                    break;
                case '6':
                    // Counted in scale steps of the key, not in semitones, so the sixth is major
                    // or minor as the key has it.
                    pitch = above(song.key.PitchClassOfDegree(chord.root + 5));
                    break;
                case '8':
                    pitch = root + 12;
                    break;
                case 'W':
                    // Alternates third and fifth; the counter starts again with the third in each
                    // bar.
                    pitch = above(chord.pitchClasses[1 + (walking++ % 2)]);
                    break;
                case 'A': {
                    // The last bar has nothing to lead to and keeps the root.
                    if (!next) break;
                    int nextPc = next->chord.pitchClasses[0];
                    int nextRoot = BassRoot(nextPc);
                    if (nextPc == chord.pitchClasses[0]) {
                        pitch = above(chord.pitchClasses[2]);  // same root next: the fifth instead
                    } else {
                        int below = song.key.PitchClassOfDegree(next->chord.root - 1);
                        // Approaches the next root from the scale step below it, placed in that
                        // root's octave. In C major, F at 41 is approached from E at 40, and A at
                        // 33 from G at 31, which lies below BassRoot's own range.
                        pitch = nextRoot - Mod(nextPc - below, 12);
                    }
                    break;
                }
                default:
                    throw std::logic_error("bad bass symbol");
            }
            int velocity = onset.step == 0 ? 104 : 92;
            if (bar.block == Block::Intro) velocity -= 12;
            AddNote(part, timing, first + onset.step, onset.length, pitch, Velocity(velocity, bar.energy, random), 30);
        }
    }
    return part;
}

Part WriteChords(const SongDescription& song, const Style& style, const Form& form, const Score& timing,
                 Random random) {
    Part part{"chords", 2, song.chords, 84, 44, 45, {}};
    if (song.chords < 0) return part;
    const int stepsPerBar = static_cast<int>(timing.StepsPerBar());
    std::vector<int> previous;
    int barInBlock = 0;
    for (const Bar& bar : form.bars) {
        barInBlock = (bar.blockStart || bar.index == 0) ? 0 : barInBlock + 1;
        const std::int64_t first = static_cast<std::int64_t>(bar.index) * stepsPerBar;
        std::vector<int> voicing;
        if (style.voicing == Voicing::Power) {
            int root = 40 + Mod(bar.chord.pitchClasses[0] - 4, 12);  // E2 .. D#3
            // Root, fifth and octave without the third, so the same shape serves major and minor
            // chords. The voicing is fixed by the root, and no earlier chord is consulted.
            voicing = {root, root + 7, root + 12};
        } else {
            voicing = VoiceChord(bar.chord, 48, 67, previous);
            previous = voicing;
        }
        std::string pattern;
        if (bar.block == Block::Outro) {
            for (int pitch : voicing) AddFinalHit(part, timing, bar, pitch, 104);
            continue;
        }
        if (bar.block == Block::Breakdown) {
            // One onset followed by dashes makes a single chord held for the whole bar.
            pattern.assign(stepsPerBar, '-');
            pattern[0] = 'x';
        } else {
            pattern = Cycle(ChorusLike(bar.block) ? style.chorusComp : style.verseComp, barInBlock);
        }
        // Up to the octave and down again without sounding the ends twice: 48 52 55 becomes 48 52
        // 55 60 55 52, then repeats. It starts from the bottom in each bar.
        std::vector<int> arpeggio = voicing;
        arpeggio.push_back(voicing[0] + 12);
        for (int k = static_cast<int>(voicing.size()) - 1; k >= 1; --k) arpeggio.push_back(voicing[k]);
        int arpIndex = 0;
        for (const Onset& onset : ReadPattern(pattern, stepsPerBar)) {
            int base = onset.symbol == 'X' ? 92 : 78;
            if (bar.block == Block::Intro) base -= 10;
            if (onset.symbol == 'a') {
                AddNote(part, timing, first + onset.step, onset.length, arpeggio[arpIndex++ % arpeggio.size()],
                        Velocity(74, bar.energy, random));
                continue;
            }
            if (onset.symbol != 'X' && onset.symbol != 'x') throw std::logic_error("bad chord symbol in " + pattern);
            // Drawn once per chord so that its tones stay equally loud.
            int velocity = Velocity(base, bar.energy, random);
            for (int pitch : voicing) AddNote(part, timing, first + onset.step, onset.length, pitch, velocity, 40);
        }
    }
    return part;
}

Part WritePad(const SongDescription& song, const Form& form, const Score& timing) {
    Part part{"pad", 3, song.pad, 70, 84, 70, {}};
    if (song.pad < 0) return part;
    const int stepsPerBar = static_cast<int>(timing.StepsPerBar());
    std::vector<int> previous;
    for (const Bar& bar : form.bars) {
        bool plays = ChorusLike(bar.block) || bar.block == Block::Breakdown || bar.block == Block::Intro ||
                     bar.block == Block::Outro;
        // Voiced even in bars where the pad is silent, so that its next entry is led from the
        // chord just before it and not from one several bars back.
        std::vector<int> voicing = VoiceChord(bar.chord, 55, 76, previous);
        previous = voicing;
        if (!plays) continue;
        if (bar.block == Block::Outro) {
            for (int pitch : voicing) AddFinalHit(part, timing, bar, pitch, 72);
            continue;
        }
        for (int pitch : voicing) {
            AddNote(part, timing, static_cast<std::int64_t>(bar.index) * stepsPerBar, stepsPerBar, pitch, 72, 10);
        }
    }
    return part;
}

Part WriteArpeggio(const SongDescription& song, const Style& style, const Form& form, const Score& timing,
                   Random random) {
    Part part{"arpeggio", 4, song.arp, 72, 100, 55, {}};
    if (song.arp < 0) return part;
    const int stepsPerBar = static_cast<int>(timing.StepsPerBar());
    std::vector<int> previous;
    for (const Bar& bar : form.bars) {
        // Plays in the choruses, and for the trance style in the verses too. As with the pad,
        // silent bars still move the voicing on.
        bool plays = ChorusLike(bar.block) || (style.name == "trance" && bar.block == Block::Verse);
        std::vector<int> voicing = VoiceChord(bar.chord, 62, 84, previous);
        previous = voicing;
        if (!plays) continue;
        std::vector<int> notes = voicing;
        notes.push_back(voicing[0] + 12);
        int index = 0;
        // Climbs the chord tones and the octave, then jumps back to the bottom, restarting with
        // the bar. Onsets on a beat get 80 against 66, which keeps the pulse clear even when the
        // number of tones does not divide the beat.
        for (const Onset& onset : ReadPattern(style.arp, stepsPerBar)) {
            AddNote(part, timing, static_cast<std::int64_t>(bar.index) * stepsPerBar + onset.step, onset.length,
                    notes[index++ % notes.size()],
                    Velocity(onset.step % STEPS_PER_BEAT == 0 ? 80 : 66, bar.energy, random));
        }
    }
    return part;
}

}  // namespace Beatclash::Content
