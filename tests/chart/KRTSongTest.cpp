// The song model: building from chart text, the failures and their messages, the editing
// operations and the written format.
#include "chart/KRTSong.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using Beatclash::KRTSong;
using Beatclash::Json::ChartError;
using Beatclash::Json::Decimal;
using NoteType = KRTSong::NoteType;
namespace fs = std::filesystem;

namespace {

// Dereferences the parse result unchecked, so pass only text known to be a decimal. Parsing from
// text keeps the written digits, such as the final zero of "5.70".
Decimal D(const char* text) { return *Decimal::Parse(text); }

// A file that cannot be opened reads as an empty string, which then fails the caller's comparison.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for one test, deleted with its contents when the object leaves scope, also when
// an ASSERT ends the test early.
struct ChartTempDir {
    fs::path path;
    ChartTempDir() {
        std::string pattern = (fs::temp_directory_path() / "bc-chart-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a
        // constant.
        path = mkdtemp(pattern.data());
    }
    ~ChartTempDir() { fs::remove_all(path); }
};

// A chart with every key of the format, extra keys at every level, and exact numbers.
constexpr const char* FULL_CHART = R"({
  "song": {
    "player2": "rival", "player1": "hero", "speed": 2.3, "needsVoices": true,
    "sectionLengths": [16, {"k": [2.50, null, "x"]}], "song": "Tidal",
    "notes": [
      {"mustHitSection": true, "typeOfSection": 0, "lengthInSteps": 16,
       "sectionNotes": [[1000, 2, 0, 7], [5.70, 5.7, 300.0], [1e3, 0, 0]],
       "gfSection": false, "altAnim": {"deep": [1, [2, [3]]]}},
      {"mustHitSection": false, "lengthInSteps": 16, "sectionNotes": [[2000, 1, 0]],
       "bpm": 150, "changeBPM": true}
    ],
    "bpm": 150, "sections": 2, "stage": "pier", "validScore": true
  },
  "bpm": 150, "sections": 0, "notes": null, "generatedBy": {"tool": "ours", "v": 1.20}
})";

// What FULL_CHART becomes when written. Unknown keys such as "stage" and "altAnim" are gone, and
// known keys come in a fixed order. The second section gains "typeOfSection":0, while the first
// gets no "bpm" or "changeBPM" because it had none. Numbers keep their spelling, as in 2.50 and
// 1e3.
constexpr const char* FULL_CHART_WRITTEN =
    R"({"song":{"player2":"rival","player1":"hero","speed":2.3,"needsVoices":true,)"
    R"("sectionLengths":[16,{"k":[2.50,null,"x"]}],"song":"Tidal","notes":[)"
    R"({"mustHitSection":true,"typeOfSection":0,"lengthInSteps":16,)"
    R"("sectionNotes":[[1000,2,0,7],[5.70,5.7,300.0],[1e3,0,0]]},)"
    R"({"mustHitSection":false,"typeOfSection":0,"lengthInSteps":16,"sectionNotes":[[2000,1,0]],)"
    R"("bpm":150,"changeBPM":true}],"bpm":150,"sections":2},"bpm":150,"sections":0,"notes":null})";

}  // namespace

TEST(KRTSong, BuildsSectionsAndNotesFromChartText) {
    const KRTSong song(FULL_CHART);
    EXPECT_EQ(song.SongName(), "Tidal");
    EXPECT_EQ(song.Bpm(), 150);
    EXPECT_FLOAT_EQ(song.Speed(), 2.3f);
    EXPECT_TRUE(song.NeedVoices());
    EXPECT_EQ(song.Player1(), "hero");
    EXPECT_EQ(song.Player2(), "rival");
    ASSERT_EQ(song.Sections.size(), 2u);
    const auto& first = *song.Sections[0];
    EXPECT_TRUE(first.MustHitSection());
    EXPECT_FALSE(song.Sections[1]->MustHitSection());
    // The section shares its data with the chart.
    EXPECT_EQ(first.dataNote, (*song.dataRoot().song->Notes)[0]);
    // Each entry in "sectionNotes" lists time, lane and length, and becomes one note object at the
    // same index.
    ASSERT_EQ(first.Notes.size(), 3u);
    // A fourth element is kept in the data but not read.
    EXPECT_EQ(first.Notes[0]->Time, Decimal(1000));
    EXPECT_EQ(first.Notes[0]->Type, NoteType::Up);
    EXPECT_EQ(first.Notes[0]->Length, Decimal(0));
    // Lane 5.7 is lane 5; the time keeps its exact decimal.
    EXPECT_EQ(first.Notes[1]->Type, NoteType::RDown);
    EXPECT_EQ(first.Notes[1]->Time.Text(), "5.70");
    // Decimals compare by value: 300.0 equals 300.
    EXPECT_EQ(first.Notes[1]->Length, Decimal(300));
    // The converted note holds lane 5, not the 5.7 of the chart data.
    EXPECT_EQ((std::vector<Decimal>{D("5.70"), Decimal(5), D("300.0")}), first.Notes[1]->ConvertToNote());
}

TEST(KRTSong, WritesBackExactlyWhatItRead) {
    KRTSong song(FULL_CHART);
    const std::string written = song.CompileSong();
    EXPECT_EQ(written, FULL_CHART_WRITTEN);
    // Written text reads back to the same text.
    KRTSong again(written);
    // The first writing drops unknown keys and fills in defaults. From then on the text must be
    // stable, or each load and save would change the chart.
    EXPECT_EQ(again.CompileSong(), written);
}

TEST(KRTSong, EmptySongSavesTheDefaultChart) {
    ChartTempDir dir;
    KRTSong song;
    song.SaveSong(dir.path / "empty.json");
    // The defaults include empty lists of notes but a null for "sectionLengths".
    EXPECT_EQ(ReadFile(dir.path / "empty.json"),
              R"({"song":{"player2":"rival","player1":"hero","speed":1,"needsVoices":false,"sectionLengths":null,)"
              R"("song":"noAduio","notes":[],"bpm":0,"sections":0},"bpm":0,"sections":0,"notes":[]})");
    // No file with the .saving suffix may be left beside the finished chart.
    EXPECT_FALSE(fs::exists(dir.path / "empty.json.saving"));
}

// Shrinks the list of section objects while the chart data still has three sections. Saving goes
// through the data, logs a failure for each section without an object, and writes that section's
// data as it stands.
TEST(KRTSong, SavingWithMissingSectionsLogsEachAndStillWrites) {
    ChartTempDir dir;
    KRTSong song(R"({"song":{"notes":[{"sectionNotes":[[1,0,0]]},{"sectionNotes":[[2,1,0]]},)"
                 R"({"sectionNotes":[[3,2,0]]}],"bpm":100}})");
    song.Sections.resize(1);
    // Gives section 0 a second note, so the saved file shows that an edit made before the save is
    // in it.
    song.Sections[0]->AddNote(std::make_shared<KRTSong::KRTNote>(Decimal(9), Decimal(3), Decimal(0)));
    std::vector<std::string> lines;
    const auto level = Beatclash::Platform::GetLogLevel();
    // The "Section" and "Compiling" lines are wanted too, so the level has to let Info through.
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Info);
    const int handle = Beatclash::Platform::AddLogListener(
        [&](Beatclash::Platform::LogLevel, std::string_view text) { lines.emplace_back(text); });
    song.SaveSong(dir.path / "out.json");
    Beatclash::Platform::RemoveLogListener(handle);
    Beatclash::Platform::SetLogLevel(level);
    // The first line counts the section objects, 1, while the numbered lines run over the three
    // sections in the data.
    const std::vector<std::string> want = {
        "Compiling song with 1 sections.",
        "Section 0",
        "Section 1",
        "Failed on section 1\nIndex was out of range.",
        "Section 2",
        "Failed on section 2\nIndex was out of range.",
        "Compiled! Saving to " + (dir.path / "out.json").string(),
    };
    EXPECT_EQ(lines, want);
    const KRTSong saved = KRTSong::FromFile(dir.path / "out.json");
    // All three sections are back: section 0 with its added note, section 2 with its original note
    // at time 3.
    ASSERT_EQ(saved.Sections.size(), 3u);
    EXPECT_EQ(saved.Sections[0]->Notes.size(), 2u);
    EXPECT_EQ(saved.Sections[2]->Notes[0]->Time, Decimal(3));
}

// Each text breaks one rule, and the message must say which. Wrong values are named by their path,
// with indexes from 0, so "Note entry 1" is the second entry.
TEST(KRTSong, BadChartsFailWithTheirMessages) {
    struct Case {
        const char* text;
        const char* message;  // the start of the message
    };
    // The number rows go just past a type: 3000000000 is above the 32-bit limit of 2147483647,
    // 1e39 is above the largest float, about 3.4e38, and 4294967296 is 2^32.
    const Case cases[] = {
        {"", "[json.exception.parse_error.101] parse error at line 1, column 1"},
        {R"({"song":{"notes":[]})", "[json.exception.parse_error.101]"},
        {R"({"song":{}} trailing)", "[json.exception.parse_error.101]"},
        {"[1,2]", "Chart is not a JSON object: found a list."},
        {"null", "Chart is not a JSON object: found null."},
        {R"({"bpm":120})", "Chart has no song."},
        {R"({"song":null})", "Chart has no song."},
        {R"({"song":{"bpm":120}})", "Chart song has no list of sections."},
        {R"({"song":{"notes":[null]}})", "Song Root is null."},
        {R"({"song":{"notes":[{"mustHitSection":true}]}})", "Section has no list of notes."},
        {R"({"song":{"notes":[{"sectionNotes":[[1,2,3],[1,2]]}]}})",
         "Note entry 1 of a section has 2 elements; it needs time, lane and length."},
        {R"({"song":{"notes":[{"sectionNotes":[[1,2,0,"x"]]}]}})",
         R"(Wrong kind of value at "song.notes[0].sectionNotes[0][3]": expected a number, found text.)"},
        {R"({"song":{"notes":[{"sectionNotes":[null]}]}})",
         R"(Wrong kind of value at "song.notes[0].sectionNotes[0]": expected a note entry (a list of numbers), found null.)"},
        {R"({"song":{"speed":"fast","notes":[]}})",
         R"(Wrong kind of value at "song.speed": expected a number, found text.)"},
        {R"({"song":{"notes":{}}})",
         R"(Wrong kind of value at "song.notes": expected a list of sections, found an object.)"},
        {R"({"song":{"needsVoices":1,"notes":[]}})",
         R"(Wrong kind of value at "song.needsVoices": expected a boolean, found a number.)"},
        {R"({"song":{"bpm":120.5,"notes":[]}})", R"(Number 120.5 at "song.bpm" is not a whole number.)"},
        {R"({"song":{"notes":[]},"bpm":3000000000})", R"(Number 3000000000 at "bpm" is out of range.)"},
        {R"({"song":{"speed":1e39,"notes":[]}})", R"(Number 1e39 at "song.speed" is too large for a float.)"},
        {R"({"song":{"notes":[{"sectionNotes":[[1e30,0,0]]}]}})",
         R"(Number 1e30 at "song.notes[0].sectionNotes[0][0]" is out of the decimal range.)"},
        {R"({"song":{"notes":[{"sectionNotes":[[0,4294967296,0]]}]}})",
         "Note lane 4294967296 is out of the integer range."},
    };
    for (const Case& c : cases) {
        try {
            KRTSong song(c.text);
            // Reached only when the constructor accepted the text.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ChartError& error) {
            // rfind with position 0 can match only at the start, so this is a test for the prefix.
            // The rest of a parser message is left open.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.text << "\n  gave: " << error.what();
        }
    }
    // A file that cannot be read is reported with the same exception type as a bad chart.
    EXPECT_THROW(KRTSong::FromFile("/nonexistent/chart.json"), ChartError);
}

TEST(KRTSong, ValuesOfNoInterestMayBeAnythingButNestNoDeeperThanTheLimit) {
    // Unknown keys are skipped however deep they go.
    const std::string deepUnknown =
        R"({"x":)" + std::string(5000, '[') + std::string(5000, ']') + R"(,"song":{"notes":[]}})";
    EXPECT_NO_THROW(KRTSong song(deepUnknown));
    // "sectionLengths" is kept in the data and written back, so its nesting is limited, and 300
    // levels are too many.
    const std::string deepKept =
        R"({"song":{"notes":[],"sectionLengths":)" + std::string(300, '[') + std::string(300, ']') + "}}";
    EXPECT_THROW(KRTSong song(deepKept), ChartError);
}

// A section holds its notes twice: as objects in Notes and as number lists in the chart data. The
// two must match index by index after every edit, or a save would write something other than what
// the section shows.
TEST(KRTSection, AddModifyAndRemoveKeepBothListsInStep) {
    KRTSong song(R"({"song":{"notes":[{"sectionNotes":[[500,0,0],[500,1,0],[800,1,0]]}]}})");
    auto& section = *song.Sections[0];
    // Returns a copy of the data entries, so each call shows their state at that moment.
    auto entries = [&] { return *section.dataNote->sectionNotes; };

    auto added = std::make_shared<KRTSong::KRTNote>(D("900.5"), D("6"), D("120"));
    section.AddNote(added);
    EXPECT_EQ(section.Notes.back(), added);
    EXPECT_EQ(entries().back(), (std::vector<Decimal>{D("900.5"), Decimal(6), Decimal(120)}));

    auto replacement = std::make_shared<KRTSong::KRTNote>(D("850"), D("2"), D("0"));
    // The replacement takes the place of the old note at index 2 in both lists, and the same
    // pointer is returned.
    EXPECT_EQ(section.ModifyNote(section.Notes[2].get(), replacement), replacement);
    EXPECT_EQ(section.Notes[2], replacement);
    EXPECT_EQ(entries()[2][0], Decimal(850));

    // Two notes at 500 ms: only the one in the matching lane goes.
    const auto down = section.Notes[1];
    section.RemoveNote(down.get());
    // The notes left are 500 in lane 0, 850 in lane 2 and 900.5 in lane 6.
    ASSERT_EQ(section.Notes.size(), 3u);
    EXPECT_EQ(section.Notes[0]->Type, NoteType::Left);
    EXPECT_EQ(entries().size(), 3u);
    EXPECT_EQ(entries()[0][1], Decimal(0));
    EXPECT_EQ(entries()[1][0], Decimal(850));

    // An equal note that is not in the section removes the matching entry and its note.
    const KRTSong::KRTNote lookalike(Decimal(500), Decimal(0), Decimal(0));
    section.RemoveNote(&lookalike);
    EXPECT_EQ(section.Notes.size(), 2u);
    EXPECT_EQ(entries().size(), 2u);
    const auto left = entries();
    for (std::size_t i = 0; i < section.Notes.size(); ++i) {
        // Only the first three numbers are compared, since an entry may carry further elements
        // that a note does not read.
        EXPECT_EQ(section.Notes[i]->ConvertToNote(), (std::vector<Decimal>(left[i].begin(), left[i].begin() + 3)));
    }
}

// Both notes have time 100 and lane 3 and differ only in length. Matching by time and lane alone
// could take the wrong one, or take different ones from the two lists.
TEST(KRTSection, TwoEqualNotesRemoveTheOneAsked) {
    KRTSong song(R"({"song":{"notes":[{"sectionNotes":[[100,3,0],[100,3,250]]}]}})");
    auto& section = *song.Sections[0];
    const auto firstHeld = section.Notes[0];
    section.RemoveNote(firstHeld.get());
    ASSERT_EQ(section.Notes.size(), 1u);
    // Length 250 must remain in the objects and in the data alike.
    EXPECT_EQ(section.Notes[0]->Length, Decimal(250));
    EXPECT_EQ((*section.dataNote->sectionNotes)[0][2], Decimal(250));
}

// A refused edit must throw before it touches either list. The cases run one after another on the
// same section, so a change left behind by one of them would show at once.
TEST(KRTSection, FailedEditsChangeNothing) {
    KRTSong song(R"({"song":{"notes":[{"sectionNotes":[[100,0,0]]}]}})");
    auto& section = *song.Sections[0];
    const std::string before = song.CompileSong();
    // Matches the section's only note in neither time nor lane.
    const KRTSong::KRTNote stranger(Decimal(7), Decimal(1), Decimal(0));
    struct Case {
        const char* message;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"NewNote is null.", [&] { section.AddNote(nullptr); }},
        {"ToModify is null.", [&] { section.ModifyNote(nullptr, std::make_shared<KRTSong::KRTNote>(stranger)); }},
        {"Index was out of range.",
         [&] { section.ModifyNote(&stranger, std::make_shared<KRTSong::KRTNote>(stranger)); }},
        {"RemoveNote is null.", [&] { section.RemoveNote(nullptr); }},
        {"Note not found!", [&] { section.RemoveNote(&stranger); }},
    };
    for (const Case& c : cases) {
        try {
            c.edit();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ChartError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(section.Notes.size(), 1u);
        // The compiled text covers the chart data, which the count of note objects alone would
        // miss.
        EXPECT_EQ(song.CompileSong(), before) << c.message;
    }
}

TEST(KRTSong, AddedSectionsAreCopiedWithTheSongsTempo) {
    KRTSong song;
    // Sets the tempo inside "song" only; the outer "bpm" in the expected text stays 0.
    song.Bpm(128);
    KRTSong source(R"({"song":{"notes":[{"mustHitSection":true,"sectionNotes":[[10,4,0.5]]}]}})");
    const auto section = source.Sections[0];
    song.AddSection(section);
    ASSERT_EQ(song.Sections.size(), 1u);
    // The song takes the section object itself, but its chart data gets a separate copy of the
    // section's data.
    EXPECT_EQ(song.Sections[0], section);
    const auto& copy = (*song.dataRoot().song->Notes)[0];
    EXPECT_NE(copy, section->dataNote);
    // The source section had no tempo, so its copy takes 128 from the song, with "changeBPM"
    // false. The lane 4 and the length 0.5 come through unchanged.
    EXPECT_EQ(song.dataRoot().ToText(),
              R"({"song":{"player2":"rival","player1":"hero","speed":1,"needsVoices":false,"sectionLengths":null,)"
              R"("song":"noAduio","notes":[{"mustHitSection":true,"typeOfSection":0,"lengthInSteps":16,)"
              R"("sectionNotes":[[10,4,0.5]],"bpm":128,"changeBPM":false}],"bpm":128,"sections":0},)"
              R"("bpm":0,"sections":0,"notes":[]})");
    EXPECT_THROW(song.AddSection(nullptr), ChartError);
}
