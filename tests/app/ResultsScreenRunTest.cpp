// What a player reads on the results after a whole battle through the real game, headless:
// the combo in the battle, the judgement counts equal to the battle's own report, the
// accuracy, and "NEW BEST" on the first win only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Each test case has a folder of its own: cases run in parallel.
const fs::path ROOT = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "results-screen";
// The first test's own folder, and the default for the helpers below. A test working in another
// folder must pass it to both RunGame and Errors, or it reads another case's output.
const fs::path DIR = ROOT / "win";
// The fixed seed goes into every launch, so separate runs with the same arguments can be compared
// count by count.
const std::string GAME = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --seed 3";
// Both scripted runs of the first test share this data folder, so the second run finds the best
// score that the first one saved.
const std::string PLAY = " --play tutorial --autoplay --data-dir " + (DIR / "data").string();

// Runs the game through the shell and waits for it to end. The folder must already exist, because
// the shell opens errors.txt there before the game starts; each run in a folder overwrites the
// last one's errors. Returns the exit status, or -1 when the shell did not exit normally.
int RunGame(const std::string& args, const fs::path& dir = DIR) {
    const int status = std::system((GAME + args + " 2> " + (dir / "errors.txt").string() + " > /dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Errors(const fs::path& dir = DIR) {
    std::ifstream in(dir / "errors.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses without exceptions: a missing or malformed file gives a discarded value, which is not an
// object, so a caller can test is_object() before looking up keys.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Plays to the free win, leaves the lucky coin and dumps the results once they have settled.
int PlayToResults(const fs::path& dump) {
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the game is launched to read it.
    std::ofstream(DIR / "script.json") << R"({"steps": [
        {"waitVisible": "SceneGameplay/battleCanvas/txtCombo", "timeout": 60},
        {"dump": ")" << (DIR / "battle.json").string()
                                       << R"("},
        {"waitVisible": "SceneGameplay/**/panelLuckyCoin/imgFrame/btnBack", "timeout": 200},
        {"click": "SceneGameplay/**/panelLuckyCoin/imgFrame/btnBack"},
        {"waitVisible": "SceneGameplay/**/winFreeMode", "timeout": 20},
        {"wait": 2.0},
        {"dump": ")" << dump.string() << R"("}]})";
    return RunGame(PLAY + " --script " + (DIR / "script.json").string());
}

// Keeps the entries whose path contains `under` and keys them by the last path segment: with
// "winFreeMode/", a path ending in "winFreeMode/a/txtSicks" is found as "txtSicks". When two
// objects share a name, emplace keeps the first, so `under` has to be narrow enough to tell them
// apart.
std::map<std::string, nlohmann::json> ByName(const nlohmann::json& dump, const std::string& under) {
    std::map<std::string, nlohmann::json> found;
    for (const auto& entry : dump) {
        const std::string path = entry["path"];
        if (path.find(under) == std::string::npos) continue;
        found.emplace(path.substr(path.rfind('/') + 1), entry);
    }
    return found;
}

}  // namespace

TEST(ResultsScreenRun, TheResultsShowTheReportsCountsAndNewBestOnlyOnce) {
    fs::remove_all(DIR);
    fs::create_directories(DIR);
    // The report comes from a run with a data folder of its own. Sharing PLAY's folder could leave
    // a best score there before the first scripted win, and the NEW BEST check on that win would
    // no longer hold.
    ASSERT_EQ(RunGame(" --play tutorial --autoplay --data-dir " + (DIR / "report-data").string() + " --report " +
                      (DIR / "report.json").string()),
              0)
        << Errors();
    const nlohmann::json report = ReadJson(DIR / "report.json");
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& player = report["player"];

    ASSERT_EQ(PlayToResults(DIR / "first.json"), 0) << Errors();
    // In the battle the counter had appeared at a combo of 2 or more.
    const auto battle = ByName(ReadJson(DIR / "battle.json"), "battleCanvas/");
    ASSERT_TRUE(battle.count("txtCombo"));
    EXPECT_TRUE(battle.at("txtCombo")["active"]);
    EXPECT_NE(std::string(battle.at("txtCombo")["text"]).find(" COMBO"), std::string::npos);

    const auto first = ByName(ReadJson(DIR / "first.json"), "winFreeMode/");
    const std::pair<const char*, const char*> counts[] = {{"txtSicks", "totalSicks"},
                                                          {"txtGoods", "totalGoods"},
                                                          {"txtBads", "totalBads"},
                                                          {"txtShits", "totalShits"},
                                                          {"txtMisses", "missedHits"}};
    for (const auto& [object, counter] : counts) {
        ASSERT_TRUE(first.count(object)) << object;
        EXPECT_TRUE(first.at(object)["active"]) << object;
        EXPECT_EQ(first.at(object)["text"], std::to_string(player[counter].get<int>())) << object;
    }
    EXPECT_EQ(first.at("txtCombo")["text"], std::to_string(player["highestCombo"].get<int>()));
    EXPECT_EQ(first.at("txtScore")["text"], std::to_string(player["currentScore"].get<int>()))
        << "the score has counted up within 2 seconds";
    EXPECT_EQ(first.at("txtAccuracy")["text"], "Accuracy: 100.0%") << "autoplay rates every piece Sick";
    EXPECT_TRUE(first.at("imgNewBest")["active"]) << "the first win sets the best score";

    // Same seed, same autoplay and the data folder left from the first win, so this run ties the
    // saved score rather than beating it.
    ASSERT_EQ(PlayToResults(DIR / "second.json"), 0) << Errors();
    const auto second = ByName(ReadJson(DIR / "second.json"), "winFreeMode/");
    EXPECT_FALSE(second.at("imgNewBest")["active"]) << "the same score again is no new best";
}

TEST(ResultsScreenRun, TheGameOverScreenCountsTheMissesAndHidesTheBattlesDisplay) {
    const fs::path LOSE = ROOT / "lose";
    fs::remove_all(LOSE);
    fs::create_directories(LOSE);
    // No --autoplay here: the player's notes go unplayed and the battle is lost, which the
    // report's "dead" confirms before the screen is examined.
    const std::string play = " --play sunrise --data-dir ";
    ASSERT_EQ(RunGame(play + (LOSE / "report-data").string() + " --report " + (LOSE / "report.json").string(), LOSE), 0)
        << Errors(LOSE);
    const nlohmann::json report = ReadJson(LOSE / "report.json");
    ASSERT_EQ(report["result"], "dead");
    std::ofstream(LOSE / "script.json") << R"({"steps": [
        {"waitVisible": "SceneGameplay/**/panelLose/btnReplay", "timeout": 200},
        {"dump": ")" << (LOSE / "dump.json").string()
                                        << R"("}]})";
    ASSERT_EQ(RunGame(play + (LOSE / "data").string() + " --script " + (LOSE / "script.json").string(), LOSE), 0)
        << Errors(LOSE);
    const nlohmann::json dump = ReadJson(LOSE / "dump.json");
    const auto lose = ByName(dump, "panelLose/");
    EXPECT_EQ(lose.at("txtMisses")["text"], std::to_string(report["player"]["missedHits"].get<int>()));
    EXPECT_EQ(lose.at("txtSicks")["text"], "0");
    EXPECT_EQ(lose.at("txtAccuracy")["text"], "Accuracy: 0.0%");
    for (const auto& entry : dump) {
        // The whole path is compared, so this picks the canvas itself and not its children, whose
        // paths merely begin the same way.
        if (entry["path"] == "SceneGameplay/battleCanvas") {
            EXPECT_FALSE(entry["active"]) << "the score line shows through";
        }
    }
}

// A loss completes no quest in free mode; in story mode it still counts as a fight with the
// boss. The lose screen lists the day's quests with a check on each one that is done.
TEST(ResultsScreenRun, TheGameOverScreenListsTheQuestsALossCompletes) {
    // `name` is also the run's folder; `storyFightDone` is the check expected on quest5 and also
    // turns on the story-only layout check below.
    struct Case {
        const char* name;
        const char* play;
        bool storyFightDone;
    };
    const Case cases[] = {{"lose-free", " --play sunrise", false},
                          {"lose-story", " --play sunrise --mode story --week 0", true}};
    for (const Case& c : cases) {
        const fs::path dir = ROOT / c.name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "script.json") << R"({"steps": [
            {"waitVisible": "SceneGameplay/**/panelLose/btnReplay", "timeout": 200},
            {"wait": 0.2},
            {"dump": ")" << (dir / "dump.json").string()
                                           << R"("}]})";
        ASSERT_EQ(RunGame(std::string(c.play) + " --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "script.json").string(),
                          dir),
                  0)
            << c.name << Errors(dir);
        // Keyed by whole path, unlike ByName, because the quests have children with the same
        // names, txtQuest and imgCheck.
        std::map<std::string, nlohmann::json> byPath;
        for (const auto& entry : ReadJson(dir / "dump.json")) byPath[entry["path"].get<std::string>()] = entry;
        // Looks an object up by the end of its path and returns its active flag. A missing object
        // records a failure as well as returning false; otherwise a quest whose imgCheck was
        // absent would pass as one correctly left unchecked.
        const auto shown = [&byPath](const std::string& tail) {
            for (const auto& [path, entry] : byPath) {
                if (path.ends_with("/panelLose/objQuests/" + tail)) return entry["active"].get<bool>();
            }
            ADD_FAILURE() << tail << " is not on the lose screen";
            return false;
        };
        // Win any song, win on normal, win on hard: a loss does none of them.
        const std::pair<const char*, bool> quests[] = {
            {"quest2", false}, {"quest3", false}, {"quest4", false}, {"quest5", c.storyFightDone}};
        for (const auto& [quest, done] : quests) {
            EXPECT_TRUE(shown(std::string(quest) + "/txtQuest")) << c.name << " " << quest;
            EXPECT_EQ(shown(std::string(quest) + "/imgCheck"), done) << c.name << " " << quest;
        }
        EXPECT_TRUE(shown("txtTitle")) << c.name;
        if (c.storyFightDone) {
            // The opponent stands (its box's centre) above the judgement counts' titles, not on them.
            const std::string frame = "SceneGameplay/uiGameplayManager/panelLose/imgFrame/";
            ASSERT_TRUE(byPath.contains(frame + "objTotalScoreStoryMode/skeletonBoss")) << c.name;
            const nlohmann::json& boss = byPath.at(frame + "objTotalScoreStoryMode/skeletonBoss")["rect"];
            const nlohmann::json& title = byPath.at(frame + "objResultStats/txtBadsTitle")["rect"];
            // A rect is x, y, width, height with y growing downwards, so y plus half the height is
            // the box's centre. A boss at y 300 and 200 high has its centre at 400, and the
            // title's top must be at 400 or lower on the screen.
            EXPECT_LE(boss[1].get<double>() + boss[3].get<double>() / 2, title[1].get<double>())
                << "the opponent's feet at " << boss.dump() << ", the BAD title at " << title.dump();
        }
    }
}
