// The player's song folders: a valid folder becomes a song of the catalogue and of the "My
// songs" tab; every kind of broken folder is skipped with its reason; nothing is read from
// outside the folder.
#include "data/UserSongs.h"

#include "CatalogueFixture.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "engine/resources/Resources.h"

#include <fstream>

namespace fs = std::filesystem;
using Beatclash::Data::DataSong;
using Beatclash::Data::FreeMode;
using Beatclash::Data::NameBoss;
using Beatclash::Data::UserSongs;

namespace {

// The same text is written for the charts of valid songs, so a chart read back through the
// catalogue can be compared with it byte for byte.
const char* CHART = R"({"song": {"bpm": 120, "speed": 1.0, "notes": [
  {"mustHitSection": true, "sectionNotes": [[1000, 0, 0], [1500, 1, 0]]}]}})";
// The start of an Ogg stream is all a scan looks at; the battle decodes the rest.
const std::string OGG = std::string("OggS") + std::string(60, '\0');

// Makes the parent folders too, so a test creates a song folder just by naming a file in it.
// Binary mode keeps the byte count exact, which the size-limit case depends on. The temporary
// stream closes at the end of the statement, so the file is complete before a scan opens it.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Gives each test a real folder on disk, named after the test, on top of the fixture catalogue.
// The base class is set up first and torn down last, so player songs are added and removed while
// the game's own catalogue is in place.
class UserSongsTest : public CatalogueTest {
 protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The running test's name is part of the path, so tests run side by side do not delete
        // each other's folders.
        songs = fs::path(BEATCLASH_BINARY_DIR) / "user-songs-test" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Folders left by an earlier run would be scanned as extra songs and upset the counts.
        // Links left behind are removed themselves, not what they point to.
        fs::remove_all(songs);
        fs::create_directories(songs);
    }
    void TearDown() override {
        // Installed songs are reached through static calls and would otherwise stay for the next
        // test. This also runs after a test that has already uninstalled and after one that only
        // scanned, so Uninstall has to accept both.
        UserSongs::Uninstall();
        CatalogueTest::TearDown();
    }
    // A folder that is a song: audio and a normal chart.
    void Song(const std::string& folder) {
        Write(songs / folder / "Inst.ogg", OGG);
        // Only the normal chart is written; the easy and hard paths have to fall back on it unless
        // a test adds those files.
        Write(songs / folder / "normal.json", CHART);
    }
    // Returns text instead of failing when the folder is absent from the skipped list, so a folder
    // wrongly accepted shows up as a readable mismatch in the comparison.
    std::string ReasonFor(const Beatclash::Data::UserSongScan& scan, const std::string& folder) {
        for (const auto& skipped : scan.skipped) {
            if (skipped.folder == folder) return skipped.reason;
        }
        return "(not skipped)";
    }
    fs::path songs;
};

}  // namespace

TEST_F(UserSongsTest, AValidFolderIsASongOfTheCatalogueAndOfTheMySongsTab) {
    Song("Night Drive");
    Write(songs / "Night Drive" / "Voices.ogg", OGG);
    Write(songs / "Night Drive" / "hard.json", CHART);
    Write(songs / "Night Drive" / "song.json", R"({"name": "Night Drive!", "opponent": "Boss03"})");
    // Written second but first by name, so the positions checked below come from sorting and not
    // from the order of creation.
    Song("aaa");
    // Counts taken before Install serve as the base for what follows: with N game songs, "aaa"
    // gets index N and "night drive" N + 1, whatever the fixture holds.
    const int gameSongs = DataSong::Count();
    const int gameTabs = FreeMode::CountSongGeneral();

    UserSongs::Install(songs);
    ASSERT_EQ(UserSongs::Installed().size(), 2u);
    EXPECT_EQ(DataSong::Count(), gameSongs + 2);
    // Each use of this reference comes before Uninstall, which takes the song out of the list.
    const auto& night = DataSong::GetListSongConfig().back();
    EXPECT_EQ(night.nameSong, "night drive") << "folders in name order, the name in lower case";
    EXPECT_EQ(night.idSong, gameSongs + 1);
    EXPECT_EQ(night.song, "user-songs/Night Drive/Inst.ogg");
    EXPECT_EQ(night.voices, "user-songs/Night Drive/Voices.ogg");
    EXPECT_EQ(night.jsonEasy, "user-songs/Night Drive/normal.json") << "no easy chart: the nearest one plays";
    EXPECT_EQ(DataSong::GetListSongConfig()[static_cast<std::size_t>(gameSongs)].jsonHard,
              "user-songs/aaa/normal.json");
    EXPECT_EQ(night.jsonHard, "user-songs/Night Drive/hard.json");
    // Display names are asked for by folder name in its own letter case, while the catalogue holds
    // the lower-case name. Without a song.json the folder's name is shown as it is.
    EXPECT_EQ(UserSongs::DisplayName("Night Drive"), "Night Drive!");
    EXPECT_EQ(UserSongs::DisplayName("aaa"), "aaa");
    EXPECT_EQ(UserSongs::DisplayName("tutorial"), "") << "not a player's song";

    ASSERT_EQ(FreeMode::CountSongGeneral(), gameTabs + 1);
    // Tabs count from 0, so the old number of tabs is the index of the added one.
    EXPECT_EQ(FreeMode::GetNameTab(gameTabs), "My songs");
    const auto& tab = FreeMode::GetListSongGeneral().back().listModeContain;
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[1].nameSong, "night drive");
    // Ids in the tab count from 0 within the tab, unlike the catalogue id above, which continues
    // after the game's songs.
    EXPECT_EQ(tab[1].idSong, 1);
    EXPECT_EQ(FreeMode::GetNameBoss(gameTabs, 1), NameBoss::Boss03);
    EXPECT_EQ(FreeMode::GetNameBoss(gameTabs, 0), NameBoss::Boss00) << "the first opponent without a song.json";
    EXPECT_TRUE(FreeMode::CheckSongUnlock("night drive")) << "open from the start";
    // The score is stored by song name and read by tab and position, so this also checks that both
    // lead to the same song.
    FreeMode::SetScoreSong("night drive", 420, Beatclash::Data::TypePlay::Hard);
    EXPECT_EQ(FreeMode::GetScoreSong(gameTabs, 1, Beatclash::Data::TypePlay::Hard), 420)
        << "best scores kept like any song";

    // Its files are found through the catalogue's paths, and only inside its folder.
    const auto chart = DataSong::GetJsonFile(night.idSong, Beatclash::Data::TypePlay::Hard);
    ASSERT_TRUE(chart);
    EXPECT_EQ(*chart, CHART);
    EXPECT_TRUE(Beatclash::Platform::Resources::Find("user-songs/aaa/Inst", {".ogg"}));
    EXPECT_FALSE(Beatclash::Platform::Resources::Find("user-songs/../user-songs-test/x", {}));
    EXPECT_FALSE(Beatclash::Platform::Resources::Find("user-songs/aaa/Voices.ogg", {}))
        << "not there, and looked for nowhere else";
    // A link put in after the start is not followed either.
    fs::create_symlink(CatalogueFixtureRoot() / "SourceData" / "Song" / "DataSongs.json", songs / "aaa" / "hard.json");
    EXPECT_FALSE(Beatclash::Platform::Resources::Find("user-songs/aaa/hard.json", {}));
    // Here the link is a folder in the middle of the path and the last part is no link itself, so
    // checking only the final file would not be enough.
    fs::create_directory_symlink(CatalogueFixtureRoot(), songs / "elsewhere");
    EXPECT_FALSE(Beatclash::Platform::Resources::Find("user-songs/elsewhere/SourceData/Song/DataSongs.json", {}));

    UserSongs::Uninstall();
    EXPECT_EQ(DataSong::Count(), gameSongs);
    EXPECT_EQ(FreeMode::CountSongGeneral(), gameTabs) << "no empty tab";
}

// Scans without installing, so the list of refused folders can be read directly. Several folders
// start as a valid song and then get a single fault, which ties the reason to that fault.
TEST_F(UserSongsTest, EveryKindOfBrokenFolderIsSkippedWithItsReason) {
    Song("good");
    Write(songs / "no audio" / "normal.json", CHART);
    Write(songs / "not ogg" / "Inst.ogg", "RIFF....WAVEfmt ");
    Write(songs / "not ogg" / "normal.json", CHART);
    Write(songs / "empty audio" / "Inst.ogg", "");
    Write(songs / "empty audio" / "normal.json", CHART);
    Write(songs / "no chart" / "Inst.ogg", OGG);
    Song("bad chart");
    // Well-formed JSON of the wrong shape. The folder's normal chart is still good, so one bad
    // chart is enough to refuse the whole folder.
    Write(songs / "bad chart" / "easy.json", R"({"song": 5})");
    Song("bad voices");
    Write(songs / "bad voices" / "Voices.ogg", "not audio");
    Song("bad record");
    Write(songs / "bad record" / "song.json", R"({"opponent": "Boss99"})");
    Song("bad json record");
    Write(songs / "bad json record" / "song.json", "{");
    Song("huge chart");
    // One byte over the limit: 4194304 + 1. Spaces are no chart either, so getting the size as the
    // reason shows that the size is judged before the content.
    Write(songs / "huge chart" / "hard.json", std::string(UserSongs::MAX_CHART_BYTES + 1, ' '));
    Song("Tutorial");  // a name the game's songs already use
    // Needs a file system that tells letter case apart; elsewhere this would be the same folder as
    // "good".
    Song("GOOD");      // the same name as "good" in another letter case, and first in order
    Song("dots.in.name");
    Song("-dash");
    Song(std::string(UserSongs::MAX_NAME_LENGTH + 1, 'x'));
    // Links lead outside the folder: refused, whole folders and single files alike.
    Song("outside");
    // The target is a valid song and is accepted under its own name; only the link to it is
    // refused.
    fs::create_directory_symlink(songs / "outside", songs / "linked folder");
    Write(songs / "linked file" / "normal.json", CHART);
    fs::create_symlink(songs / "outside" / "Inst.ogg", songs / "linked file" / "Inst.ogg");
    Write(songs / "chart folder" / "Inst.ogg", OGG);
    fs::create_directories(songs / "chart folder" / "normal.json");
    Write(songs / "readme.txt", "loose files are ignored");

    // The second argument holds the names already taken, in lower case; the folder "Tutorial"
    // collides with it only once its name is lowered.
    const auto scan = UserSongs::Scan(songs, {"tutorial"});
    std::vector<std::string> names;
    for (const auto& song : scan.songs) names.push_back(song.nameSong);
    // This "good" comes from the folder "GOOD", which sorts first and takes the name; the folder
    // "good" is the one skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"good", "outside"}));

    const std::pair<std::string, std::string> expected[] = {
        {"no audio", "no Inst.ogg"},
        {"not ogg", "Inst.ogg is not an Ogg Vorbis file"},
        {"empty audio", "Inst.ogg is empty or cannot be read"},
        {"no chart", "no chart (easy.json, normal.json or hard.json)"},
        {"bad chart", "easy.json: Wrong kind of value at \"song\": expected an object, found a number."},
        {"bad voices", "Voices.ogg is not an Ogg Vorbis file"},
        {"bad record", "song.json: \"opponent\" must name an opponent, Boss00 to Boss39"},
        {"huge chart", "hard.json is larger than 4194304 bytes"},
        {"Tutorial", "the name \"tutorial\" is already a song's name"},
        {"good", "the name \"good\" is already a song's name"},
        {"linked folder", "not a plain folder (a link or a device)"},
        {"linked file", "Inst.ogg is not a plain file"},
        {"chart folder", "normal.json is not a plain file"},
    };
    for (const auto& [folder, reason] : expected) EXPECT_EQ(ReasonFor(scan, folder), reason) << folder;
    // Only the start of the message is fixed here, so the rest of its wording may change freely.
    EXPECT_NE(ReasonFor(scan, "bad json record").find("song.json is not a JSON object"), std::string::npos);
    for (const char* badName : {"dots.in.name", "-dash"}) {
        EXPECT_NE(ReasonFor(scan, badName).find("the folder's name must be"), std::string::npos) << badName;
    }
    EXPECT_NE(ReasonFor(scan, std::string(UserSongs::MAX_NAME_LENGTH + 1, 'x')).find("the folder's name must be"),
              std::string::npos);
    EXPECT_EQ(ReasonFor(scan, "readme.txt"), "(not skipped)");
    // The table has 13 entries, and the 4 are the folders checked by partial text: the bad JSON
    // record, the two bad names and the overlong one, 17 in all.
    EXPECT_EQ(scan.skipped.size(), std::size(expected) + 4) << "one line per broken folder";
}

TEST_F(UserSongsTest, NoSongsFolderMeansNoSongsAndNoTab) {
    const int gameTabs = FreeMode::CountSongGeneral();
    // A path that does not exist is no error: Install leaves the catalogue without player songs.
    UserSongs::Install(songs / "missing");
    EXPECT_TRUE(UserSongs::Installed().empty());
    EXPECT_EQ(FreeMode::CountSongGeneral(), gameTabs);
    UserSongs::EnsureFolder(songs / "made");
    EXPECT_TRUE(fs::is_directory(songs / "made"));
}
