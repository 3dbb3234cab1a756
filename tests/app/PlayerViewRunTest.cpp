// What a rhythm player sees, run as a player runs the game (headless, scripted): the free-mode
// rows' length, tempo and level, the wheel scrolling a list, the wheel quest's count, Escape
// closing the wheel panel, the quit button; in a battle the first tutorial's key guide, the
// combo after ten autoplay hits, the results' counts against the battle report, "NEW BEST"
// once and then not, the daily quests on the results; and the camera held still by middle
// scroll and lite mode.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>

#include "data/SongFacts.h"

namespace {

namespace fs = std::filesystem;

const std::string GAME = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --seed 7";
const std::string HUB = "SceneHome/canvas/panelHomeUI/";
const std::string LIST = "SceneHome/canvas/popupListSongFreeMode/";
const std::string TUTORIAL_ROW = LIST + "parentListPopup/listSong1/content/tutorial/";
const std::string WHEEL = "SceneHome/**/panelLuckyWheel/";
const std::string RESULTS = "SceneGameplay/**/winFreeMode/";
const std::string TO_THE_HUB = R"({"waitVisible": ")" + HUB + R"(btnLuckyWheel", "timeout": 15}, {"wait": 0.5})";

fs::path Dir(const std::string& name) { return fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "player-view" / name; }

struct GameRun {
    int exitCode;
    std::string errors;  // from the first automation line on
};

// Runs the game in the case's folder with `args` and the script `steps`; `fresh` starts from
// no saved state, with what `prepare` puts in the data folder.
GameRun PlayGame(const std::string& name, const std::string& args, const std::string& steps, bool fresh = true,
                 const std::function<void(const fs::path& data)>& prepare = nullptr) {
    const fs::path dir = Dir(name);
    if (fresh) fs::remove_all(dir);
    fs::create_directories(dir / "data");
    if (prepare) prepare(dir / "data");
    std::ofstream(dir / "script.json") << R"({"steps": [)" << steps << "]}";
    // No app-open card at launch: it would take the first presses.
    std::ofstream(dir / "settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";
    const std::string command = GAME + " --now 2024-05-01T12:00:00 --data-dir " + (dir / "data").string() +
                                " --settings " + (dir / "settings.json").string() + " " + args + " --script " +
                                (dir / "script.json").string() + " 2> " + (dir / "errors.txt").string() +
                                " > /dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "errors.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = all.find("automation:");
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, at == std::string::npos ? "" : all.substr(at)};
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The dump's entries by path.
std::map<std::string, nlohmann::json> ByPath(const fs::path& dump) {
    std::map<std::string, nlohmann::json> found;
    const nlohmann::json entries = ReadJson(dump);
    if (!entries.is_array()) return found;
    for (const auto& entry : entries) found.emplace(entry["path"].get<std::string>(), entry);
    return found;
}

std::string Text(const std::map<std::string, nlohmann::json>& dump, const std::string& path) {
    const auto at = dump.find(path);
    return at == dump.end() || !at->second.contains("text") ? "<none>" : at->second["text"].get<std::string>();
}

// The catalogue's own record of a song, as `beatclash --catalogue` prints it.
nlohmann::json CatalogueSong(const std::string& name) {
    const fs::path out = Dir("catalogue.json");
    fs::create_directories(out.parent_path());
    std::system((GAME + " --catalogue > " + out.string() + " 2> /dev/null").c_str());
    const nlohmann::json catalogue = ReadJson(out);
    for (const auto& song : catalogue["songs"]) {
        if (song["name"] == name) return song;
    }
    return nullptr;
}

// The 1-10 level and the tempo of one of the tutorial's charts, read from the chart file.
std::pair<int, int> ChartLevelAndBpm(const std::string& file) {
    std::ifstream in(fs::path(BEATCLASH_SOURCE_DIR) / "assets" / "Song" / "tutorial" / file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int bpm = 0;
    const auto notes = Beatclash::Data::ReadChartNotes(text, &bpm);
    return {Beatclash::Data::RateChartLevel(notes), bpm};
}

}  // namespace

TEST(PlayerViewRun, TheHomeScreensShowTheRowsTheQuestCountAndCloseAndQuitAsADesktopGame) {
    const fs::path dir = Dir("home");
    // A player's own song, in a folder whose name is not the name its song.json gives.
    const auto ownSong = [](const fs::path& data) {
        const fs::path song = data / "songs" / "nd-01";
        fs::create_directories(song);
        const fs::path built = fs::path(BEATCLASH_BINARY_DIR) / "assets" / "Song" / "tutorial";
        fs::copy_file(built / "Inst.ogg", song / "Inst.ogg");
        fs::copy_file(fs::path(BEATCLASH_SOURCE_DIR) / "assets" / "Song" / "tutorial" / "tutorial.json",
                      song / "normal.json");
        std::ofstream(song / "song.json") << R"({"name": "Night Drive", "opponent": "Boss02"})";
    };
    const std::string mine = (dir / "mine.json").string();
    const std::string first = (dir / "list.json").string(), stepped = (dir / "hard.json").string(),
                      scrolled = (dir / "scrolled.json").string();
    const GameRun run = PlayGame("home", "", TO_THE_HUB + R"(,
        {"click": ")" + HUB + R"(btnPlayFree"}, {"wait": 1},
        {"click": ")" + LIST + R"(imgTabBar/parentList/tab1"}, {"wait": 1},
        {"dump": ")" + first + R"("},
        {"click": ")" + TUTORIAL_ROW + R"(objDifficul/btnNextDifficul"}, {"wait": 0.3},
        {"dump": ")" + stepped + R"("},
        {"wheel": ")" + LIST + R"(parentListPopup", "dy": -1}, {"wait": 0.2},
        {"dump": ")" + scrolled + R"("},
        {"click": ")" + LIST + R"(imgTabBar/parentList/tab4"}, {"wait": 1},
        {"dump": ")" + mine + R"("},
        {"key": "Escape"}, {"wait": 0.5},
        {"expectHidden": ")" + LIST + R"(parentListPopup"},
        {"click": ")" + HUB + R"(btnLuckyWheel"},
        {"waitVisible": ")" + WHEEL + R"(btnSpin", "timeout": 3},
        {"key": "Escape"}, {"wait": 0.5},
        {"expectHidden": ")" + WHEEL + R"(btnSpin"},
        {"click": ")" + HUB + R"(btnLuckyWheel"},
        {"waitVisible": ")" + WHEEL + R"(btnSpin", "timeout": 3},
        {"click": ")" + WHEEL + R"(btnSpin"},
        {"waitVisible": ")" + WHEEL + R"(popupGiftLuckyWheel/obj/btnClaim", "timeout": 15},
        {"click": ")" + WHEEL + R"(popupGiftLuckyWheel/obj/btnClaim"}, {"wait": 3},
        {"key": "Escape"}, {"wait": 0.5},
        {"expectHidden": ")" + WHEEL + R"(btnSpin"},
        {"click": ")" + HUB + R"(btnDailyQuest"}, {"wait": 1},
        {"expectText": {"path": "SceneHome/**/panelQuest/**/quest1/txtCount", "equals": "1 / 3"}},
        {"expectHidden": "SceneHome/**/panelQuest/**/quest2/txtCount"},
        {"key": "Escape"}, {"wait": 0.5},
        {"store": {"key": "PlayerViewCheck", "int": 25}},
        {"click": ")" + HUB + R"(btnQuit"}, {"wait": 5},
        {"expectVisible": "SceneHome/NoSuchObject"})",
                                 true, ownSong);
    ASSERT_EQ(run.exitCode, 0) << "the quit button ends the run before the failing last step: " << run.errors;
    const GameRun after = PlayGame("home", "", R"({"expectStore": {"key": "PlayerViewCheck", "int": 25}})", false);
    EXPECT_EQ(after.exitCode, 0) << "the store was saved on quitting: " << after.errors;

    // The row reads as the song's audio and charts say.
    const nlohmann::json song = CatalogueSong("tutorial");
    ASSERT_TRUE(song.is_object());
    const auto list = ByPath(first);
    EXPECT_EQ(Text(list, TUTORIAL_ROW + "txtLength"),
              Beatclash::Data::FormatSongLength(song["lengthSeconds"].get<double>()));
    EXPECT_EQ(Text(list, TUTORIAL_ROW + "txtLength"), "1:13");
    const auto [normalLevel, bpm] = ChartLevelAndBpm("tutorial.json");
    EXPECT_EQ(Text(list, TUTORIAL_ROW + "txtBpm"), std::to_string(bpm) + " BPM");
    EXPECT_EQ(Text(list, TUTORIAL_ROW + "txtLevel"), "Lv. " + std::to_string(normalLevel));
    // Stepping the difficulty to hard shows the hard chart's level, higher than normal's.
    const int hardLevel = ChartLevelAndBpm("tutorial-hard.json").first;
    EXPECT_GT(hardLevel, normalLevel);
    const auto hard = ByPath(stepped);
    EXPECT_EQ(Text(hard, TUTORIAL_ROW + "objDifficul/txtDifficul"), "HARD");
    EXPECT_EQ(Text(hard, TUTORIAL_ROW + "txtLevel"), "Lv. " + std::to_string(hardLevel));
    // One notch of the wheel moves the rows on by one row: the second row to where the first was.
    const auto top = [](const std::map<std::string, nlohmann::json>& dump, const std::string& row) {
        const auto at = dump.find(LIST + "parentListPopup/listSong1/content/" + row + "/imgFrame");
        return at == dump.end() ? -1 : at->second["rect"][1].get<int>();
    };
    ASSERT_GT(top(hard, "lanterns"), top(hard, "tutorial"));
    EXPECT_EQ(Text(ByPath(mine), LIST + "parentListPopup/listSong4/content/nd-01/txtNameSong"), "Night Drive")
        << "a player's song goes by its own name";
    EXPECT_EQ(top(ByPath(scrolled), "lanterns"), top(hard, "tutorial"));
}

TEST(PlayerViewRun, AFirstTutorialGuidesTheKeysCountsTheComboAndShowsResultsWorthReading) {
    const fs::path dir = Dir("battle");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The same battle once more with a report, for the totals the results must equal.
    const std::string reportFile = (dir / "report.json").string();
    std::system((GAME + " --play tutorial --autoplay --data-dir " + (dir / "report-data").string() + " --report " +
                 reportFile + " > /dev/null 2>&1")
                    .c_str());
    const nlohmann::json report = ReadJson(reportFile);
    ASSERT_TRUE(report.is_object()) << "no report";

    const std::string guide = "SceneGameplay/battleCanvas/objKeyGuide";
    const std::string combo = "SceneGameplay/battleCanvas/txtCombo";
    const std::string toResults = R"(
        {"waitVisible": "SceneGameplay/**/panelLuckyCoin/imgFrame/btnBack", "timeout": 200},
        {"click": "SceneGameplay/**/panelLuckyCoin/imgFrame/btnBack"},
        {"waitVisible": "SceneGameplay/**/winFreeMode", "timeout": 20}, {"wait": 2.5})";
    const std::string results = (dir / "results.json").string();
    const GameRun first =
        PlayGame("battle-run", "--play tutorial --autoplay",
                 R"(
        {"wait": 0.1},
        {"expectVisible": ")" +
                     guide + R"("},
        {"expectText": {"path": ")" +
                     guide + R"(/txtKeyGuide", "equals": "Press a lane's key as its arrow meets the outline"}},
        {"expectText": {"path": ")" +
                     guide + R"(/keyGuide0", "equals": "Left\nD"}},
        {"waitVisible": ")" +
                     combo + R"(", "timeout": 60},
        {"expectText": {"path": ")" +
                     combo + R"(", "equals": "2 COMBO"}},
        {"expectHidden": ")" +
                     guide + R"("},
        {"expectStore": {"key": "KeyGuideSeen", "int": 1}},
        {"wait": 9.3},
        {"expectText": {"path": ")" +
                     combo + R"(", "equals": "10 COMBO"}},)" + toResults + R"(,
        {"dump": ")" +
                     results + R"("})");
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    const auto shown = ByPath(results);
    const nlohmann::json& player = report["player"];
    const std::pair<const char*, int> counts[] = {{"txtSicks", player["totalSicks"].get<int>()},
                                                  {"txtGoods", player["totalGoods"].get<int>()},
                                                  {"txtBads", player["totalBads"].get<int>()},
                                                  {"txtShits", player["totalShits"].get<int>()},
                                                  {"txtMisses", player["missedHits"].get<int>()}};
    for (const auto& [name, want] : counts) {
        std::string text = "<none>";
        for (const auto& [path, entry] : shown) {
            if (path.find("/winFreeMode/") != std::string::npos && path.ends_with(std::string("/") + name))
                text = entry.value("text", "<none>");
        }
        EXPECT_EQ(text, std::to_string(want)) << name;
    }
    const auto findEnd = [&shown](const std::string& tail) {
        for (const auto& [path, entry] : shown) {
            if (path.find("/winFreeMode/") != std::string::npos && path.ends_with(tail)) return entry;
        }
        return nlohmann::json();
    };
    EXPECT_TRUE(findEnd("/imgNewBest").value("active", false)) << "the first win raised the best";
    // Won on normal: the win and normal quests done, hard and story not.
    const std::pair<const char*, bool> quests[] = {
        {"quest2", true}, {"quest3", true}, {"quest4", false}, {"quest5", false}};
    for (const auto& [quest, done] : quests) {
        EXPECT_TRUE(findEnd(std::string("/objQuests/") + quest).value("active", false)) << quest;
        EXPECT_EQ(findEnd(std::string("/objQuests/") + quest + "/imgCheck").value("active", !done), done) << quest;
    }

    // Once more: no guide, and no new best for the same score.
    const std::string again = (dir / "again.json").string();
    const GameRun second = PlayGame("battle-run", "--play tutorial --autoplay",
                                    R"(
        {"wait": 0.1},
        {"expectHidden": ")" + guide + R"("},)" +
                                        toResults +
                                        R"(,
        {"dump": ")" + again + R"("})",
                                    false);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    for (const auto& [path, entry] : ByPath(again)) {
        if (path.ends_with("/winFreeMode/imgFrame/imgNewBest")) {
            EXPECT_FALSE(entry["active"].get<bool>());
        }
    }
}

// Middle scroll and lite mode keep the stage camera where it stands; without them it moves to
// the singer who sings. Read from the stage background's box in the dump, which moves with it.
TEST(PlayerViewRun, MiddleScrollAndLiteModeHoldTheCameraStill) {
    struct Case {
        const char* name;
        const char* misc;
        bool moves;
    };
    const Case cases[] = {
        {"camera-follows", R"({\"enableMiddlescroll\":false,\"enableLiteMode\":false})", true},
        {"camera-middlescroll", R"({\"enableMiddlescroll\":true,\"enableLiteMode\":false})", false},
        {"camera-lite", R"({\"enableMiddlescroll\":false,\"enableLiteMode\":true})", false},
        {"camera-desperate", R"({\"enableMiddlescroll\":false,\"enableDesperateMode\":true})", false}};
    for (const Case& c : cases) {
        const GameRun stored =
            PlayGame(c.name, "", std::string(R"({"store": {"key": "MiscOptions", "string": ")") + c.misc + R"("}})");
        ASSERT_EQ(stored.exitCode, 0) << c.name << stored.errors;
        const fs::path dir = Dir(c.name);
        const GameRun battle = PlayGame(c.name, "--play sunrise --autoplay",
                                        R"({"wait": 14}, {"dump": ")" + (dir / "a.json").string() +
                                            R"("}, {"wait": 3}, {"dump": ")" + (dir / "b.json").string() + R"("})",
                                        false);
        ASSERT_EQ(battle.exitCode, 0) << c.name << battle.errors;
        const auto left = [](const fs::path& file) {
            for (const auto& [path, entry] : ByPath(file)) {
                if (path.ends_with("/arrBg/BG_0") && entry.contains("rect")) return entry["rect"][0].get<int>();
            }
            return -99999;
        };
        const int before = left(dir / "a.json"), after = left(dir / "b.json");
        ASSERT_NE(before, -99999) << c.name;
        if (c.moves)
            EXPECT_GT(std::abs(after - before), 20) << c.name << ": the camera follows the singers";
        else
            EXPECT_EQ(after, before) << c.name << ": the camera stays";
    }
}
