/*
 * Checks the way from a song description through the composed score to MIDI bytes and back.
 * ReadMidi decodes what WriteMidi produces without help from the project's own readers, so a
 * mistake shared by writer and reader cannot hide in the format tests. ReadMidiSpan and
 * ReadMidiNotes are then held against the score's own timings. The song tests share the scores of
 * AllSongs, while the theme test composes its own. The last test leaves music aside and watches a
 * file's modification time to see whether a write took place.
 */
#include "Composer.h"
#include "MidiFile.h"
#include "SongFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace Beatclash::Content {
namespace {

using Testing::AllSongs;

// What a MIDI reader sees in a file: its tracks' end ticks and note counts per channel.
struct MidiSummary {
    // The format stays -1 when the header id does not match, so a check against a real format
    // fails instead of passing on a default.
    int format = -1, tracks = 0, division = 0;
    // One entry per track chunk in file order, or -1 for a chunk that ran out before its
    // end-of-track event.
    std::vector<std::int64_t> trackEnds;
    std::map<int, int> noteOns;  // by channel
    int unmatchedOffs = 0, hangingNotes = 0;
    std::uint32_t tempo = 0;
};

// Walks the chunks, adding up delta times within each track. It expects a status byte in front of
// every event and meta lengths that fit in one byte.
MidiSummary ReadMidi(const std::string& bytes) {
    MidiSummary summary;
    std::size_t at = 0;
    // MIDI integers are big-endian. Each char goes through uint8_t first, since a signed char of
    // 0x80 or more would spread its sign over the higher bits.
    auto u32 = [&](std::size_t p) {
        return (std::uint32_t(std::uint8_t(bytes[p])) << 24) | (std::uint32_t(std::uint8_t(bytes[p + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[p + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[p + 3]));
    };
    auto u16 = [&](std::size_t p) { return (int(std::uint8_t(bytes[p])) << 8) | int(std::uint8_t(bytes[p + 1])); };
    if (bytes.compare(0, 4, "MThd") != 0) return summary;
    summary.format = u16(8);
    summary.tracks = u16(10);
    summary.division = u16(12);
    // The length field leaves out the eight bytes of id and length, so the usual header of 6 bytes
    // puts the first track at 14.
    at = 8 + u32(4);
    while (at + 8 <= bytes.size()) {
        if (bytes.compare(at, 4, "MTrk") != 0) break;
        std::size_t end = at + 8 + u32(at + 4);
        std::size_t p = at + 8;
        std::int64_t tick = 0;
        std::map<int, int> sounding;  // channel * 128 + pitch -> count
        bool ended = false;
        while (p < end && !ended) {
            std::uint32_t delta = 0;
            std::uint8_t byte;
            // A delta holds seven bits a byte, and a set high bit says that another byte follows:
            // 0x83 0x60 gives 3 * 128 + 96 = 480 ticks.
            do {
                byte = std::uint8_t(bytes[p++]);
                delta = (delta << 7) | (byte & 0x7F);
            } while (byte & 0x80);
            tick += delta;
            std::uint8_t status = std::uint8_t(bytes[p++]);
            if (status == 0xFF) {
                int type = std::uint8_t(bytes[p++]);
                int length = std::uint8_t(bytes[p++]);
                // Reading four bytes from the length byte on and masking off the top one leaves
                // the three tempo bytes: 03 07 A1 20 becomes 0x07A120, 500000 microseconds a beat.
                if (type == 0x51) summary.tempo = (u32(p - 1) & 0x00FFFFFF);
                if (type == 0x2F) ended = true;
                p += length;
            } else if ((status & 0xF0) == 0xC0) {
                // A program change carries a single data byte, where notes carry two.
                p += 1;
            } else {
                int channel = status & 0x0F, pitch = std::uint8_t(bytes[p]), velocity = std::uint8_t(bytes[p + 1]);
                p += 2;
                // A note-on of velocity 0 counts as neither start nor end here, so a note closed
                // that way would show up as hanging.
                if ((status & 0xF0) == 0x90 && velocity > 0) {
                    ++summary.noteOns[channel];
                    ++sounding[channel * 128 + pitch];
                } else if ((status & 0xF0) == 0x80) {
                    // The count is tested before it drops, so an off with nothing sounding is
                    // unmatched and leaves -1 behind, which the sum of hanging notes passes over.
                    if (sounding[channel * 128 + pitch]-- <= 0) ++summary.unmatchedOffs;
                }
            }
        }
        for (auto [key, count] : sounding) summary.hangingNotes += count > 0 ? count : 0;
        summary.trackEnds.push_back(ended ? tick : -1);
        // Goes by the chunk's stated length, so the next chunk is found even when the events stop
        // early.
        at = end;
    }
    return summary;
}

// Composes each song a second time from its file. Equal bytes mean that the notes depend on the
// description alone, not on the clock or on songs composed before.
TEST(Composer, SameDescriptionGivesTheSameMidiBytes) {
    for (const auto& song : AllSongs()) {
        Score again = Compose(LoadSongDescription(song.path));
        EXPECT_EQ(WriteMidi(song.score, song.score.instrumental), WriteMidi(again, again.instrumental)) << song.path;
        EXPECT_EQ(WriteMidi(song.score, song.score.voices), WriteMidi(again, again.voices)) << song.path;
    }
}

TEST(Composer, AnyChangeOfTheDescriptionTakesAnotherSeed) {
    const auto& song = AllSongs().front();
    std::ifstream file(song.path);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Score other = Compose(ParseSongDescription(text + "\n# a new take\n"));
    EXPECT_NE(WriteMidi(song.score, song.score.voices), WriteMidi(other, other.voices));
    EXPECT_EQ(other.bars.size(), song.score.bars.size());  // same form, other notes
}

TEST(Composer, MidiFilesAreWellFormedAndEndTogether) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        MidiSummary inst = ReadMidi(WriteMidi(score, score.instrumental));
        MidiSummary voices = ReadMidi(WriteMidi(score, score.voices));
        for (const MidiSummary* midi : {&inst, &voices}) {
            EXPECT_EQ(midi->format, 1) << song.path;
            EXPECT_EQ(midi->division, TICKS_PER_BEAT) << song.path;
            // A minute has 60,000,000 microseconds, so 120 beats a minute give 500000.
            EXPECT_EQ(midi->tempo, 60000000u / score.bpm) << song.path;
            // The reader stops at a chunk with a wrong id, which leaves fewer ends than the header
            // announces.
            ASSERT_EQ(static_cast<int>(midi->trackEnds.size()), midi->tracks) << song.path;
            for (std::int64_t end : midi->trackEnds) EXPECT_EQ(end, score.endTick) << song.path;
            EXPECT_EQ(midi->unmatchedOffs, 0) << song.path;
            EXPECT_EQ(midi->hangingNotes, 0) << song.path;
        }
        // Format 1 keeps the tempo map in a track of its own, hence one more than there are parts.
        EXPECT_EQ(inst.tracks, static_cast<int>(score.instrumental.size()) + 1);
        EXPECT_GT(inst.noteOns[DRUM_CHANNEL], 0) << song.path;
        EXPECT_GT(inst.noteOns[1], 0) << song.path << ": no bass";
        // Channels mean something else in each file: 1 is the bass in the instrumental and the
        // player in the voices.
        EXPECT_GT(voices.noteOns[0], 0) << song.path << ": the opponent never sings";
        EXPECT_GT(voices.noteOns[1], 0) << song.path << ": the player never answers";
    }
}

TEST(Composer, ThemesAreLoopsWrittenTwiceOverThatStartAndEndInAVerse) {
    for (const char* theme : {"music-home", "music-game-over"}) {
        const SongDescription description =
            LoadSongDescription(std::string(BEATCLASH_SOURCE_DIR) + "/content/themes/" + theme + ".song");
        ASSERT_TRUE(description.loop) << theme;
        const Score score = Compose(description);
        for (const Bar& bar : score.bars)
            EXPECT_NE(bar.singer, Singer::None) << theme << ": no intro or ending in a loop";
        EXPECT_EQ(score.bars.front().block, Block::Verse) << theme;
        EXPECT_EQ(score.bars.back().block, Block::Verse) << theme;
        // The bars cover one cycle only, while the notes and endTick cover two.
        const std::int64_t cycle = static_cast<std::int64_t>(score.bars.size()) * score.TicksPerBar();
        EXPECT_EQ(score.keepFromTick, cycle) << theme;
        EXPECT_EQ(score.endTick, 2 * cycle) << theme;
        for (const auto* parts : {&score.instrumental, &score.voices}) {
            for (const Part& part : *parts) {
                const std::size_t half = part.notes.size() / 2;
                // Seven notes would give a half of 3 and fail here, before the loop pairs notes by
                // index.
                ASSERT_EQ(part.notes.size(), 2 * half) << theme << " " << part.name;
                for (std::size_t i = 0; i < half; ++i) {
                    EXPECT_EQ(part.notes[half + i].tick, part.notes[i].tick + cycle) << theme << " " << part.name;
                    EXPECT_EQ(part.notes[half + i].pitch, part.notes[i].pitch) << theme << " " << part.name;
                }
            }
        }
        // MIDI keeps the tempo in whole microseconds a beat: a millisecond is plenty.
        const MidiSpan span = ReadMidiSpan(WriteMidi(score, score.voices));
        EXPECT_NEAR(span.keepFrom, score.TickToMs(cycle) / 1000.0, 1e-3) << theme;
        EXPECT_NEAR(span.end, score.LengthSeconds(), 1e-3) << theme;
        // Both times come from the same rounded tempo, so the error cancels and the tolerance can
        // be far tighter.
        EXPECT_NEAR(span.end, 2 * span.keepFrom, 1e-9) << theme;
    }
}

TEST(Composer, TheRendererReadsWhatToKeepFromTheMidiFile) {
    const auto& song = AllSongs().front();
    const std::string bytes = WriteMidi(song.score, song.score.voices);
    const MidiSpan span = ReadMidiSpan(bytes);
    EXPECT_EQ(span.keepFrom, 0.0) << "a song is kept from its start";
    EXPECT_NEAR(span.end, song.score.LengthSeconds(), 1e-3);
    // A bare id, a file cut inside its first track, and a file of full length under another id.
    for (const std::string& broken :
         {std::string("MThd"), bytes.substr(0, 30), std::string("RIFF") + bytes.substr(4)}) {
        EXPECT_THROW(ReadMidiSpan(broken), std::runtime_error) << broken.size();
    }
}

TEST(Composer, TheRendererReadsTheSungNotesBackFromTheMidiFile) {
    const auto& song = AllSongs().front();
    const Score& score = song.score;
    const std::vector<MidiNote> notes = ReadMidiNotes(WriteMidi(score, score.voices));
    ASSERT_EQ(notes.size(), score.melody.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const MelodyNote& sung = score.melody[i];
        EXPECT_NEAR(notes[i].start, score.TickToMs(sung.event.tick) / 1000.0, 1e-3) << i;
        EXPECT_NEAR(notes[i].end, score.TickToMs(sung.event.tick + sung.event.duration) / 1000.0, 1e-3) << i;
        EXPECT_EQ(notes[i].channel, sung.singer == Singer::Opponent ? 0 : 1) << i;
    }
    const std::string bytes = WriteMidi(score, score.voices);
    EXPECT_THROW(ReadMidiNotes(bytes.substr(0, 30)), std::runtime_error);
}

TEST(Composer, WritingAnUnchangedFileKeepsItUntouched) {
    auto path = std::filesystem::path(BEATCLASH_BINARY_DIR) / "content-test-write.mid";
    std::filesystem::remove(path);
    WriteFileIfChanged(path.string(), "abc");
    auto first = std::filesystem::last_write_time(path);
    // Setting the time back an hour makes a rewrite visible even where file times are too coarse
    // to tell two quick writes apart.
    std::filesystem::last_write_time(path, first - std::chrono::hours(1));
    WriteFileIfChanged(path.string(), "abc");
    EXPECT_EQ(std::filesystem::last_write_time(path), first - std::chrono::hours(1));
    WriteFileIfChanged(path.string(), "abcd");
    EXPECT_NE(std::filesystem::last_write_time(path), first - std::chrono::hours(1));
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "abcd");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace Beatclash::Content
