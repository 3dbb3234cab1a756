#include "Composer.h"

#include "Accompaniment.h"
#include "Form.h"
#include "MelodyWriter.h"
#include "Random.h"
#include "StyleBook.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Beatclash::Content {
namespace {

// A loop is written twice over: the renderer keeps the second cycle, which starts with the
// echoes of the first one's end, exactly as it sounds when the loop comes round again.
void RepeatOnce(Score& score) {
    const std::int64_t cycle = score.endTick;
    for (auto* parts : {&score.instrumental, &score.voices}) {
        for (Part& part : *parts) {
            const std::size_t count = part.notes.size();
            for (std::size_t i = 0; i < count; ++i) {
                NoteEvent again = part.notes[i];
                again.tick += cycle;
                part.notes.push_back(again);
            }
        }
    }
    score.keepFromTick = cycle;
    score.endTick = 2 * cycle;
}

}  // namespace

Score Compose(const SongDescription& song) {
    const Style* style = FindStyle(song.style);
    if (!style) throw std::runtime_error("unknown style: " + song.style);

    Score score;
    score.name = song.name;
    score.bpm = song.bpm;
    score.meter = song.meter;
    score.key = song.key;
    score.swing = song.swing;

    Form form = PlanForm(song, score);
    score.bars = form.bars;
    score.endTick = static_cast<std::int64_t>(form.bars.size()) * score.TicksPerBar();
    if (!song.loop) {
        // The last bar holds the final hit and its decay: the song is over a little less
        // than three seconds after the last sung note starts.
        const int cadenceBeats = song.meter == 3 ? 3 : 2;
        const double decaySeconds = std::clamp(2.7 - cadenceBeats * score.MsPerBeat() / 1000.0, 0.9, 1.6);
        score.endTick = score.bars.back().startTick +
                        static_cast<std::int64_t>(std::lround(decaySeconds * 1000.0 / score.TickToMs(1)));
    }

    Random random(song.seed);
    score.instrumental.push_back(WriteDrums(song, *style, form, score, random.Fork("drums")));
    if (song.bass >= 0) score.instrumental.push_back(WriteBass(song, *style, form, score, random.Fork("bass")));
    if (song.chords >= 0) score.instrumental.push_back(WriteChords(song, *style, form, score, random.Fork("chords")));
    if (song.pad >= 0) score.instrumental.push_back(WritePad(song, form, score));
    if (song.arp >= 0) score.instrumental.push_back(WriteArpeggio(song, *style, form, score, random.Fork("arpeggio")));

    score.melody = WriteMelody(song, *style, form, score, random.Fork("melody"));
    // A key change: everything but the drums sounds higher from the bar it starts in.
    auto liftOf = [&](std::int64_t tick) {
        const auto bar = static_cast<std::size_t>(tick / score.TicksPerBar());
        return bar < score.bars.size() ? score.bars[bar].lift : 0;
    };
    for (Part& part : score.instrumental) {
        if (part.channel == DRUM_CHANNEL) continue;
        for (NoteEvent& note : part.notes) note.pitch += liftOf(note.tick);
    }
    for (MelodyNote& note : score.melody) note.event.pitch += score.bars[note.bar].lift;
    // A theme plays under the menus, where nobody presses.
    if (!song.loop) AddPlayerRhythm(score.instrumental.front(), score, random.Fork("player rhythm"));
    Part opponent{"opponent", 0, song.opponentVoice, 112, 50, 50, {}};
    Part player{"player", 1, song.playerVoice, 112, 78, 50, {}};
    for (const MelodyNote& note : score.melody) {
        (note.singer == Singer::Opponent ? opponent : player).notes.push_back(note.event);
    }
    score.voices = {opponent, player};
    if (song.loop) RepeatOnce(score);
    return score;
}

}  // namespace Beatclash::Content
