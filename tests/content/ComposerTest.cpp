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
    int format = -1, tracks = 0, division = 0;
    std::vector<std::int64_t> trackEnds;
    std::map<int, int> noteOns;  // by channel
    int unmatchedOffs = 0, hangingNotes = 0;
    std::uint32_t tempo = 0;
};

MidiSummary ReadMidi(const std::string& bytes) {
    MidiSummary summary;
    std::size_t at = 0;
    auto u32 = [&](std::size_t p) {
        return (std::uint32_t(std::uint8_t(bytes[p])) << 24) | (std::uint32_t(std::uint8_t(bytes[p + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[p + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[p + 3]));
    };
    auto u16 = [&](std::size_t p) { return (int(std::uint8_t(bytes[p])) << 8) | int(std::uint8_t(bytes[p + 1])); };
    if (bytes.compare(0, 4, "MThd") != 0) return summary;
    summary.format = u16(8);
    summary.tracks = u16(10);
    summary.division = u16(12);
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
            do {
                byte = std::uint8_t(bytes[p++]);
                delta = (delta << 7) | (byte & 0x7F);
            } while (byte & 0x80);
            tick += delta;
            std::uint8_t status = std::uint8_t(bytes[p++]);
            if (status == 0xFF) {
                int type = std::uint8_t(bytes[p++]);
                int length = std::uint8_t(bytes[p++]);
                if (type == 0x51) summary.tempo = (u32(p - 1) & 0x00FFFFFF);
                if (type == 0x2F) ended = true;
                p += length;
            } else if ((status & 0xF0) == 0xC0) {
                p += 1;
            } else {
                int channel = status & 0x0F, pitch = std::uint8_t(bytes[p]), velocity = std::uint8_t(bytes[p + 1]);
                p += 2;
                if ((status & 0xF0) == 0x90 && velocity > 0) {
                    ++summary.noteOns[channel];
                    ++sounding[channel * 128 + pitch];
                } else if ((status & 0xF0) == 0x80) {
                    if (sounding[channel * 128 + pitch]-- <= 0) ++summary.unmatchedOffs;
                }
            }
        }
        for (auto [key, count] : sounding) summary.hangingNotes += count > 0 ? count : 0;
        summary.trackEnds.push_back(ended ? tick : -1);
        at = end;
    }
    return summary;
}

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
            EXPECT_EQ(midi->tempo, 60000000u / score.bpm) << song.path;
            ASSERT_EQ(static_cast<int>(midi->trackEnds.size()), midi->tracks) << song.path;
            for (std::int64_t end : midi->trackEnds) EXPECT_EQ(end, score.endTick) << song.path;
            EXPECT_EQ(midi->unmatchedOffs, 0) << song.path;
            EXPECT_EQ(midi->hangingNotes, 0) << song.path;
        }
        EXPECT_EQ(inst.tracks, static_cast<int>(score.instrumental.size()) + 1);
        EXPECT_GT(inst.noteOns[DRUM_CHANNEL], 0) << song.path;
        EXPECT_GT(inst.noteOns[1], 0) << song.path << ": no bass";
        EXPECT_GT(voices.noteOns[0], 0) << song.path << ": the opponent never sings";
        EXPECT_EQ(voices.noteOns[0], voices.noteOns[1]) << song.path << ": every call has its answer";
    }
}

TEST(Composer, WritingAnUnchangedFileKeepsItUntouched) {
    auto path = std::filesystem::path(BEATCLASH_BINARY_DIR) / "content-test-write.mid";
    std::filesystem::remove(path);
    WriteFileIfChanged(path.string(), "abc");
    auto first = std::filesystem::last_write_time(path);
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
