// Loading the catalogue assets: a missing or malformed file fails with an error that names
// the file and the entry, and a fixed file loads on the next use.
#include "CatalogueFixture.h"

#include "data/CatalogueError.h"
#include "data/DataBoss.h"
#include "data/DataQuest.h"
#include "data/DataSkin.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"

#include <fstream>
#include <functional>

using namespace Beatclash::Data;
namespace fs = std::filesystem;

namespace {

// Runs the catalogue loaders over files that the tests write themselves, to pin down error texts
// and default values. SetUp points the content root at a directory named after the running test,
// so tests don't see each other's files. A test calls Write to place an asset and drop the loaded
// catalogue, then makes an access such as Count, which is when the file is read and a
// CatalogueError can be raised. ErrorOf turns that error into a text to compare.
class CatalogueLoadTest : public CatalogueTest {
 protected:
    void SetUp() override {
        // The base step comes first because it sets the fixture catalogue as content root; the
        // UseContentRoot call at the end has to come later to replace it.
        CatalogueTest::SetUp();
        root = fs::path(BEATCLASH_BINARY_DIR) / "test-content" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Nothing deletes these files after a test, so those of an earlier run are cleared here. A
        // directory that doesn't exist yet is no error for remove_all.
        fs::remove_all(root);
        UseContentRoot(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader can open the file.
        std::ofstream(file, std::ios::binary) << text;
        // Without this, a catalogue loaded from an earlier text would stay in use and the new file
        // would go unread.
        UnloadCatalogue();
    }
    // The message of the CatalogueError that `load` raises, or "" when it raises none.
    static std::string ErrorOf(const std::function<void()>& load) {
        // An exception of another type isn't caught here and fails the test, so a loader can't let
        // a JSON library error through unnoticed.
        try {
            load();
        } catch (const CatalogueError& error) {
            return error.what();
        }
        return "";
    }
    fs::path root;
};

}  // namespace

TEST_F(CatalogueLoadTest, AMissingAssetNamesItsFile) {
    // No file has been written at this point, so the first access to each asset must fail. The
    // expected text is searched for within the message, which may say more around it.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { DataSong::Count(); }, "SourceData/Song/DataSongs.json: missing"},
        {[] { DataBoss::Count(); }, "SourceData/DataBoss/DataBoss.json: missing"},
        {[] { StoryMode::Count(); }, "SourceData/Song/StoryMode.json: missing"},
        {[] { FreeMode::Count(); }, "SourceData/Song/FreeMode.json: missing"},
        {[] { DataSkin::Count(); }, "SourceData/DataGame/DataSkins.json: missing"},
        {[] { DataQuest::Count(); }, "SourceData/DataGame/DataQuests.json: missing"},
    };
    for (const auto& [load, message] : cases) EXPECT_NE(ErrorOf(load).find(message), std::string::npos) << message;
}

TEST_F(CatalogueLoadTest, MalformedAssetsNameTheFileAndTheEntry) {
    // load is the access that must fail once text is stored under file, and message is a part that
    // the error must contain.
    struct Case {
        std::string file;
        std::string text;
        std::function<void()> load;
        std::string message;
    };
    // Positions in a message count from 0. With the ids 0 and 3, the second entry stands at
    // position 1, so its id of 3 is refused: ids must run 0, 1, 2 and so on in list order, which
    // lets an id serve as an index.
    const Case cases[] = {
        {"SourceData/Song/DataSongs.json", "{\"listSongConfig\": [", [] { DataSong::Count(); },
         "SourceData/Song/DataSongs.json: not valid JSON"},
        {"SourceData/Song/DataSongs.json", R"({"listSongConfig": [{"idSong": 0}, {"idSong": 1, "typeSong": "Remix"}]})",
         [] { DataSong::Count(); },
         "SourceData/Song/DataSongs.json: listSongConfig[1].typeSong: \"Remix\" names no member"},
        {"SourceData/Song/DataSongs.json", R"({"listSongConfig": [{"idSong": 0, "offsetCutNoteEasy": "90"}]})",
         [] { DataSong::Count(); }, "listSongConfig[0].offsetCutNoteEasy: expected a whole number"},
        {"SourceData/Song/DataSongs.json", R"({"listSongConfig": [{"idSong": 0}, {"idSong": 3}]})",
         [] { DataSong::Count(); }, "listSongConfig[1].idSong: is 3, must equal the entry's position 1"},
        {"SourceData/Song/DataSongs.json", R"({"listSongConfig": [], "listRatingSong": ["S", "A"]})",
         [] { DataSong::Count(); }, "listRatingSong: expected six grade pictures"},
        {"SourceData/Song/DataSongs.json", R"({"listSongConfig": {"idSong": 0}})", [] { DataSong::Count(); },
         "DataSongs.json: listSongConfig: expected a list"},
        {"SourceData/DataBoss/DataBoss.json", R"({"listBoss": [{"idBoss": 0, "nameBoss": "Boss40"}]})",
         [] { DataBoss::Count(); }, "listBoss[0].nameBoss: \"Boss40\" names no member"},
        {"SourceData/DataBoss/DataBoss.json", R"({"listBoss": [{"idBoss": 0, "posLoadInGame": [1, 2]}]})",
         [] { DataBoss::Count(); }, "listBoss[0].posLoadInGame: expected three numbers"},
        {"SourceData/Song/FreeMode.json",
         R"({"songConfigGeneral": [{"nameTab": "a", "listModeContain": [{"idSong": 0, "nameBoss": 7}]}]})",
         [] { FreeMode::Count(); }, "songConfigGeneral[0].listModeContain[0].nameBoss: expected the name of a member"},
        {"SourceData/Song/FreeMode.json", R"({"listSongOpenBegin": ["tutorial", "Glass"]})", [] { FreeMode::Count(); },
         "listSongOpenBegin[1]: \"Glass\" must be written in lower case"},
        {"SourceData/Song/StoryMode.json",
         R"({"listSongConfig": [{"idWeek": 0, "listNameBoss": ["Boss01", "Nobody"]}]})", [] { StoryMode::Count(); },
         "listSongConfig[0].listNameBoss[1]: \"Nobody\" names no member"},
        {"SourceData/DataGame/DataSkins.json", R"({"listSkinConfig": [{"idSkin": 0, "typeElement": "Hat"}]})",
         [] { DataSkin::Count(); }, "listSkinConfig[0].typeElement"},
        {"SourceData/DataGame/DataQuests.json", R"({"listQuestConfig": [{"idQuest": 0, "amountQuest": 1.5}]})",
         [] { DataQuest::Count(); }, "listQuestConfig[0].amountQuest: expected a whole number"},
        {"SourceData/DataGame/DataQuests.json", R"([1, 2])", [] { DataQuest::Count(); },
         "DataQuests.json: expected an object"},
    };
    // Files of earlier cases stay on disk, still malformed, so a loader must report its own file
    // and not stumble over another asset's.
    for (const Case& c : cases) {
        Write(c.file, c.text);
        const std::string error = ErrorOf(c.load);
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
    }
}

TEST_F(CatalogueLoadTest, LeftOutMembersTakeTheirDefaultsAndAFixedFileLoads) {
    // The bad file goes first, so that the good one after it shows that a failed load isn't
    // remembered once Write has unloaded the catalogue.
    Write("SourceData/Song/DataSongs.json", R"({"listSongConfig": [{"idSong": 0, "typeSong": "Bad"}]})");
    EXPECT_THROW(DataSong::Count(), CatalogueError);

    // The member "extra" is unknown to the loader and must be ignored, not refused.
    Write("SourceData/Song/DataSongs.json", R"({"listSongConfig": [{"idSong": 0, "extra": [1, 2]}]})");
    // Stops the test on a wrong count, because the next line reads element 0, which an empty list
    // doesn't have.
    ASSERT_EQ(DataSong::Count(), 1);
    const SongConfig& song = DataSong::GetListSongConfig()[0];
    EXPECT_EQ(song.nameSong, ".");
    EXPECT_FLOAT_EQ(song.offsetHard, 1.0f);
    EXPECT_EQ(song.typeSong, TypeSong::Normal);
    EXPECT_EQ(DataSong::GetSprRating(99), "");  // no grade pictures given

    // An object without members is a valid file; the songs open from the start are then just the
    // tutorial.
    Write("SourceData/Song/FreeMode.json", "{}");
    EXPECT_EQ(FreeMode::GetListStringSongOpenBegin(), (std::vector<std::string>{"tutorial"}));
    // 3.0 passes as a whole number, while the 1.5 in the test of malformed assets is refused: what
    // counts is the value, not whether it is written with a decimal point.
    Write("SourceData/DataGame/DataSkins.json", R"({"listSkinConfig": [{"idSkin": 0, "costSkin": 3.0}]})");
    EXPECT_EQ(DataSkin::GetListSkinConfig()[0].nameCoin, "Coin");
    EXPECT_EQ(DataSkin::GetCostSkin(0), 3);
}
