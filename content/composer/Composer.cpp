#include "Composer.h"

#include "Accompaniment.h"
#include "Form.h"
#include "MelodyWriter.h"
#include "Random.h"
#include "StyleBook.h"

#include <stdexcept>

namespace Beatclash::Content {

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

    Random random(song.seed);
    score.instrumental.push_back(WriteDrums(song, *style, form, score, random.Fork("drums")));
    if (song.bass >= 0) score.instrumental.push_back(WriteBass(song, *style, form, score, random.Fork("bass")));
    if (song.chords >= 0) score.instrumental.push_back(WriteChords(song, *style, form, score, random.Fork("chords")));
    if (song.pad >= 0) score.instrumental.push_back(WritePad(song, form, score));
    if (song.arp >= 0) score.instrumental.push_back(WriteArpeggio(song, *style, form, score, random.Fork("arpeggio")));

    score.melody = WriteMelody(song, *style, form, score, random.Fork("melody"));
    Part opponent{"opponent", 0, song.opponentVoice, 112, 50, 50, {}};
    Part player{"player", 1, song.playerVoice, 112, 78, 50, {}};
    for (const MelodyNote& note : score.melody) {
        (note.singer == Singer::Opponent ? opponent : player).notes.push_back(note.event);
    }
    score.voices = {opponent, player};
    return score;
}

}  // namespace Beatclash::Content
