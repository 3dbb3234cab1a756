// The lucky wheel's and the daily gift's records: what they read, and what they refuse.
#include "CatalogueFixture.h"

#include "data/CatalogueError.h"
#include "data/DataDailyGift.h"
#include "data/DataLuckyWheel.h"

#include <fstream>

using namespace Beatclash::Data;

namespace {

// Checks how the lucky wheel and daily gift assets are read and when they are refused. A test
// builds a JSON text, stores it with Write under a temporary content root and calls Asset, which
// reads the file and throws a CatalogueError when it breaks a rule. Both records have an Unload of
// their own besides that of the catalogue, so it is called after each write and again at the end.
// The last test loads the game's own files and does without the fixture.
class RewardRecords : public CatalogueTest {
 protected:
    void TearDown() override {
        // Later tests in the same process would otherwise get records read from files that are
        // deleted here.
        DataLuckyWheel::Unload();
        DataDailyGift::Unload();
        std::filesystem::remove_all(root_);
        CatalogueTest::TearDown();
    }
    void Write(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(root_ / "SourceData" / "DataGame");
        std::ofstream(root_ / "SourceData" / "DataGame" / (name + ".json")) << json;
        UseContentRoot(root_);
        DataLuckyWheel::Unload();
        DataDailyGift::Unload();
    }
    // extra is spliced in after the curve, so it must start with a comma. It may repeat a key:
    // with "timeRotate": 0 the object has that key twice and the parser keeps the later value, so
    // 0 replaces 4.5.
    static std::string Wheel(const std::string& segments, const std::string& extra = "") {
        return R"({"timeRotate": 4.5, "numberCircleRotate": 6, "curve": [[1, 1], [0, 0], [0.5, 0.9]])" + extra +
               R"(, "listElementLucky": [)" + segments + "]}";
    }
    static std::string Segments(int count,
                                const std::string& last = R"({"typeGift": "Heart", "valueGift": 2, "rateGift": 1})") {
        std::string list;
        // Adds count - 1 coin segments, each with its comma, and leaves the final place to last: a
        // count of 8 gives seven coins and one heart.
        for (int i = 0; i + 1 < count; ++i) list += R"({"typeGift": "Coin", "valueGift": 10, "rateGift": 3}, )";
        return list + last;
    }

    // The process id keeps test runs in parallel processes apart. Tests within one process share
    // the path and rely on TearDown to empty it.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("reward-records-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(RewardRecords, TheWheelReadsItsTurnAndSegmentsAndSortsItsCurve) {
    Write("LuckyWheel", Wheel(Segments(8)));
    const LuckyWheelAsset& wheel = DataLuckyWheel::Asset();
    EXPECT_FLOAT_EQ(wheel.timeRotate, 4.5f);
    EXPECT_FLOAT_EQ(wheel.numberCircleRotate, 6.0f);
    ASSERT_EQ(wheel.listElementLucky.size(), 8u);
    EXPECT_EQ(wheel.listElementLucky[7].typeGift, TypeGiftLuckyWheel::Heart);
    EXPECT_EQ(wheel.listElementLucky[0].valueGift, 10);
    // Straight lines between the keys, whatever order they were written in.
    EXPECT_FLOAT_EQ(wheel.Progress(0.25f), 0.45f);
    // Halfway between the keys 0.5 and 1, so 0.9 + 0.5 * (1 - 0.9) = 0.95. The two calls below lie
    // outside the keys and get the values at the ends.
    EXPECT_FLOAT_EQ(wheel.Progress(0.75f), 0.95f);
    EXPECT_FLOAT_EQ(wheel.Progress(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(wheel.Progress(2.0f), 1.0f);
}

TEST_F(RewardRecords, BadWheelsAndGiftsAreRefusedWithTheirFileNamed) {
    struct Case {
        const char* file;
        std::string json;
        const char* says;
    };
    // The "Gems" row also has a single card, like the row before it, yet the error must be about
    // the name: the cards are read before they are counted.
    const Case cases[] = {
        {"LuckyWheel", Wheel(Segments(7)), "expected 8 segments"},
        {"LuckyWheel", Wheel(Segments(8, R"({"typeGift": "Skin", "valueGift": 1, "rateGift": 1})")),
         "cannot hold a skin"},
        {"LuckyWheel", Wheel(Segments(8, R"({"typeGift": "Coin", "valueGift": 1, "rateGift": -2})")),
         "weight of 0 or more"},
        {"LuckyWheel", Wheel(Segments(8), R"(, "timeRotate": 0)"), "duration above 0"},
        {"LuckyWheel", Wheel(Segments(8), R"(, "curve": [[0, 0, 1]])"), "pair of numbers"},
        {"DailyGift", R"({"listElementDailyGifts": [{"typeGift": "Coin", "valueGift": 5}]})", "expected 7 cards"},
        {"DailyGift", R"({"listElementDailyGifts": [{"typeGift": "Gems", "valueGift": 5}]})", "names no member"},
    };
    for (const Case& c : cases) {
        Write(c.file, c.json);
        try {
            if (std::string(c.file) == "LuckyWheel")
                DataLuckyWheel::Asset();
            else
                DataDailyGift::Asset();
            // Reached only when Asset returns normally. The failure is recorded and the loop goes
            // on, so one accepted file doesn't hide the cases after it.
            ADD_FAILURE() << c.says << ": accepted";
        } catch (const CatalogueError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST(RewardRecordsOfTheGame, TheShippedWheelAndGiftLoad) {
    Beatclash::Platform::SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "assets"});
    // Clears records that an earlier test may have left loaded, since the counts below must come
    // from the assets directory.
    DataLuckyWheel::Unload();
    DataDailyGift::Unload();
    EXPECT_EQ(DataLuckyWheel::Asset().listElementLucky.size(), 8u);
    EXPECT_EQ(DataDailyGift::Asset().listElementDailyGifts.size(), 7u);
    DataLuckyWheel::Unload();
    DataDailyGift::Unload();
    Beatclash::Platform::SetAssetRoots({});
}
