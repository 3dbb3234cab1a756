// A composed song: the bars with their chords and singers, the notes of every part, and the
// sung melody with what the chart builder needs to know about each of its notes.
#pragma once

#include "MusicTheory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Beatclash::Content {

constexpr int TICKS_PER_BEAT = 480;
constexpr int STEPS_PER_BEAT = 4;  // the grid is the sixteenth note
constexpr int TICKS_PER_STEP = TICKS_PER_BEAT / STEPS_PER_BEAT;
constexpr int DRUM_CHANNEL = 9;

enum class Singer { None, Opponent, Player };
// A song's sections. The breakdown is the quiet, sparse stretch before the last chorus, which
// is the fullest and busiest.
enum class Block { Intro, Verse, Chorus, Breakdown, LastChorus, Outro };

struct NoteEvent {
    std::int64_t tick = 0;
    std::int64_t duration = 0;
    int pitch = 60;
    int velocity = 90;
};

struct Part {
    std::string name;
    int channel = 0;
    int program = 0;  // ignored on the drum channel except as the kit
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<NoteEvent> notes;
};

struct Bar {
    int index = 0;
    std::int64_t startTick = 0;
    Block block = Block::Intro;
    Singer singer = Singer::None;
    Chord chord;
    bool blockStart = false;  // first bar of a verse, chorus or breakdown
    bool blockEnd = false;    // last bar of one
    double energy = 0.5;
    int expression = 127;  // MIDI expression of every part in this bar: the section's level
    int lift = 0;          // semitones every pitched part sounds above the song's key (a key change)
};

// One note of the sung melody.
struct MelodyNote {
    NoteEvent event;
    Singer singer = Singer::Opponent;
    int bar = 0;
    std::int64_t step = 0;  // onset on the unswung sixteenth grid, from the song start
    int lengthSteps = 1;    // written length on that grid
    int degree = 0;         // scale degree relative to the singer's own tonic
    // How essential the note is to the tune: 0 on a beat (or long), 1 on an eighth,
    // 2 on a sixteenth. Easier charts keep only the lower levels.
    int level = 0;
    bool phraseStart = false;
    bool phraseEnd = false;
};

struct Score {
    std::string name;
    int bpm = 120;
    int meter = 4;
    Key key;
    double swing = 0;
    std::vector<Bar> bars;
    std::vector<Part> instrumental;
    std::vector<Part> voices;  // the two singers: opponent first, then player
    std::vector<MelodyNote> melody;
    std::int64_t endTick = 0;  // both MIDI files end here
    // Where the kept audio starts: 0 for a song; for a loop, whose MIDI holds two cycles so
    // that the second one starts with the first one's echoes, the start of the second cycle.
    std::int64_t keepFromTick = 0;

    std::int64_t TicksPerBar() const { return static_cast<std::int64_t>(meter) * TICKS_PER_BEAT; }
    std::int64_t StepsPerBar() const { return static_cast<std::int64_t>(meter) * STEPS_PER_BEAT; }
    double MsPerBeat() const { return 60000.0 / bpm; }
    double TickToMs(std::int64_t tick) const { return static_cast<double>(tick) * 60000.0 / (bpm * TICKS_PER_BEAT); }
    double LengthSeconds() const { return TickToMs(endTick) / 1000.0; }
    // Tick of a grid step, after the swing that delays the off-beat eighths and sixteenths.
    std::int64_t StepToTick(std::int64_t step) const;
};

}  // namespace Beatclash::Content
