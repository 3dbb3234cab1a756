// The hub's feature panels through the real game, headless, from the loading screen: a spin
// collected and the wheel reopened; day 1 collected, then day 2 the next day; all quests done
// and the reward claimed once; a skin bought, worn and seen in a battle; the language switched
// and the hub's texts following. Each run leaves its saved state in its own data folder, read
// back here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace Beatclash;

// The exact path of the hub's panel. It ends with a slash, so a control's name can be appended
// directly, and the language test also uses it as a prefix to keep only the hub's own objects from
// a dump.
const std::string HUB = "SceneHome/canvas/panelHomeUI/";
// The feature panels, wherever the home scene puts them.
const std::string HOME = "SceneHome/**/";

// From launch to the hub: the loading screen lasts ten seconds.
const std::string TO_THE_HUB = R"({"waitVisible": "SceneHome/canvas/panelHomeUI/btnLuckyWheel", "timeout": 15})";

// What one run leaves for the assertions. Tests print `errors` next to a wrong exit code, so a
// failed step shows its reason in the test output.
struct FlowRun {
    // -1 when the command did not exit normally, for instance when a signal ended it.
    int exitCode;
    std::string errors;
};

// Each flow name has its own folder under the build tree, so flows with different names never
// share saved state.
fs::path FlowDir(const std::string& name) {
    return fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "home-panels" / name;
}

// Runs the game at `now` on the flow's data folder (kept between runs of the same flow).
FlowRun RunGame(const std::string& name, const std::string& now, const std::string& steps,
                const std::string& args = "") {
    // Nothing is cleared here: a second run under the same name finds the first one's data. Tests
    // that need a new player call Fresh first.
    const fs::path dir = FlowDir(name);
    fs::create_directories(dir);
    // The steps are pasted as they are between the brackets, so callers separate them with commas
    // and leave none after the last. The temporary stream closes at the end of the statement,
    // which puts the whole file on disk before the game starts.
    std::ofstream(dir / "script.json") << R"({"steps": [)" << steps << "]}";
    // The launch's app-open card would take the first presses: both ad networks are scripted
    // to have no app-open ad.
    std::ofstream(dir / "settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";
    // Without steps the run ends by its other arguments (a screenshot), not at the script's end.
    const std::string script = steps.empty() ? "" : " --script " + (dir / "script.json").string();
    // The seed is fixed and the clock is given by the caller, so two runs differ only by their
    // arguments and saved data. Standard error goes to a file that each run overwrites; it is the
    // source of the failure lines gathered below.
    const std::string command = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --seed 7 --now " +
                                now + " --data-dir " + (dir / "data").string() + " --settings " +
                                (dir / "settings.json").string() + " " + args + script + " 2> " +
                                (dir / "errors.txt").string() + " > /dev/null";
    // Blocks until the game has ended, so its output files can be read afterwards. The result is a
    // wait status, not the exit code itself.
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "errors.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string errors;
    // Keeps only the text from each "automation:" marker to the end of its line. On a last line
    // without a newline, find returns npos and substr takes the rest of the text.
    for (std::size_t at = all.find("automation:"); at != std::string::npos; at = all.find("automation:", at + 1)) {
        errors += all.substr(at, all.find('\n', at) - at) + "\n";
    }
    // WEXITSTATUS has a meaning only after a normal exit, hence the test of WIFEXITED first.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

// Removing a folder that does not exist is no error, so this also works on the very first run.
void Fresh(const std::string& name) { fs::remove_all(FlowDir(name)); }

// Opens the store a finished run left behind and attaches it to CustomPlayerPrefs for the object's
// lifetime, so the test reads the saved values through the game's own accessors. Create it after
// the last RunGame of the flow, and check Opened() before reading values.
class SavedState {
 public:
    explicit SavedState(const std::string& name)
        : store_(Platform::Store::Open(FlowDir(name) / "data" / "store.sqlite3")) {
        if (store_) CustomPlayerPrefs::AttachStore(*store_);
    }
    // The destructor's body runs before the members are destroyed, so the preferences let go of
    // the store while it still exists.
    ~SavedState() {
        if (store_) CustomPlayerPrefs::DetachStore();
    }
    bool Opened() const { return store_ != nullptr; }

 private:
    std::unique_ptr<Platform::Store> store_;
};

// Binary mode keeps the bytes of a screenshot unchanged. A missing file gives an empty string
// rather than an error, so callers that depend on the file check for that.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The script sets the coins to 0 before the spin, so any coins found afterwards came from the
// gift. A gift of hearts is recognised by a total above MaxHeart().
TEST(HomePanelsFlows, ASpinIsCollectedAndTheWheelReopensIdle) {
    Fresh("wheel");
    const std::string wheel = HOME + "panelLuckyWheel/";
    const FlowRun run = RunGame("wheel", "2024-05-01T12:00:00",
                                TO_THE_HUB + R"(,
        {"store": {"key": "StoreCoin_KRT", "int": 0}},
        {"click": ")" + HUB + R"(btnLuckyWheel"},
        {"waitVisible": ")" + wheel +
                                    R"(btnSpin", "timeout": 2},
        {"click": ")" + wheel + R"(btnSpin"},
        {"wait": 1},
        {"click": ")" + wheel + R"(btnSpin"},
        {"dump": ")" + (FlowDir("wheel") / "spinning.json").string() +
                                    R"("},
        {"waitVisible": ")" + wheel +
                                    R"(popupGiftLuckyWheel/obj/btnClaim", "timeout": 8},
        {"wait": 0.6},
        {"expectText": {"path": ")" +
                                    wheel + R"(popupGiftLuckyWheel/obj/txtGift", "contains": "+"}},
        {"click": ")" + wheel + R"(popupGiftLuckyWheel/obj/btnClaim"},
        {"wait": 1.5},
        {"expectStore": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 0}},
        {"expectText": {"path": ")" +
                                    wheel + R"(txtCountTime", "contains": " : "}},
        {"click": ")" + wheel + R"(btnExit"},
        {"waitVisible": ")" + HUB + R"(btnLuckyWheel", "timeout": 2},
        {"click": ")" + HUB + R"(btnLuckyWheel"},
        {"waitVisible": ")" + wheel +
                                    R"(btnSpin", "timeout": 2},
        {"expectHidden": ")" + wheel +
                                    R"(popupGiftLuckyWheel"},
        {"quit": true})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // A second press mid-spin started nothing: one spin counted for the wheel quest.
    const nlohmann::json spinning = nlohmann::json::parse(ReadFile(FlowDir("wheel") / "spinning.json"));
    // Without this flag, a dump that lacks the exit button would pass, because the loop would have
    // checked nothing.
    bool exitSeen = false;
    for (const auto& object : spinning) {
        // The dump holds full paths while the script finds the panel through a wildcard, so only
        // the end of the path is compared.
        if (!object["path"].get<std::string>().ends_with("panelLuckyWheel/btnExit")) continue;
        exitSeen = true;
        EXPECT_FALSE(object["interactable"].get<bool>()) << "no leaving mid-spin";
    }
    EXPECT_TRUE(exitSeen);
    SavedState state("wheel");
    ASSERT_TRUE(state.Opened());
    EXPECT_EQ(CustomPlayerPrefs::GetInt("AmountQuest1Spin lucky wheel", 0), 1);
    // The gift was paid: coins or hearts went up.
    EXPECT_TRUE(VariableSystem::StoreCoin() > 0 || VariableSystem::StoreHeart() > VariableSystem::MaxHeart())
        << VariableSystem::StoreCoin() << " coins, " << VariableSystem::StoreHeart() << " hearts";
}

TEST(HomePanelsFlows, DayOneIsCollectedThenDayTwoTheNextDay) {
    Fresh("gift");
    const std::string gift = HOME + "panelDailygift/";
    // Starts and ends with a comma, so it fits between TO_THE_HUB and the steps that follow. Both
    // days open the panel with it.
    const std::string collect = R"(,
        {"click": ")" + HUB + R"(btnDailyGift"},
        {"waitVisible": ")" + gift +
                                R"(btnExit", "timeout": 2},)";
    // Day 2 is pressed both before and after day 1. The first press must leave no check mark; day
    // 1 then moves the stored count to 2, and the second press on day 2 must leave it at 2.
    FlowRun first = RunGame("gift", "2024-05-01T12:00:00", TO_THE_HUB + collect + R"(
        {"click": ")" + gift + R"(listElementDailyGifts/day2"},
        {"expectHidden": ")" + gift + R"(listElementDailyGifts/day2/imgCheck"},
        {"click": ")" + gift + R"(listElementDailyGifts/day1"},
        {"expectStore": {"key": "CountDateGift_KRT", "int": 2}},
        {"wait": 2},
        {"expectVisible": ")" + gift + R"(listElementDailyGifts/day1/imgCheck"},
        {"click": ")" + gift + R"(listElementDailyGifts/day2"},
        {"expectStore": {"key": "CountDateGift_KRT", "int": 2}},
        {"quit": true})");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // There is no Fresh before this run: it needs the count of 2 saved by the first. With the date
    // one day later, the same press on day 2 now moves it to 3.
    FlowRun second = RunGame("gift", "2024-05-02T09:00:00", TO_THE_HUB + collect + R"(
        {"click": ")" + gift + R"(listElementDailyGifts/day2"},
        {"expectStore": {"key": "CountDateGift_KRT", "int": 3}},
        {"quit": true})");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    // The exact sum of 250 also shows that the two early presses on day 2 paid nothing.
    SavedState state("gift");
    EXPECT_EQ(VariableSystem::StoreCoin(), 100 + 150) << "days 1 and 2 of the game's gift record";
}

TEST(HomePanelsFlows, AllQuestsDoneAreRewardedOnce) {
    Fresh("quests");
    const std::string quest = HOME + "panelQuest/";
    std::string done;
    // Writes the five completion flags straight into the store instead of playing the quests. Each
    // step ends with a comma, so the text joins directly onto the steps after it.
    for (int id = 1; id <= 5; ++id)
        done += R"({"store": {"key": "Quest)" + std::to_string(id) + R"(_KRT", "int": 1}},)";
    // The offer's claim is pressed twice and its exit once. As the coins start at 0, a reward paid
    // again by one of these presses would show as more than 500.
    const FlowRun run = RunGame("quests", "2024-05-01T12:00:00", TO_THE_HUB + "," + done + R"(
        {"store": {"key": "StoreCoin_KRT", "int": 0}},
        {"click": ")" + HUB + R"(btnDailyQuest"},
        {"waitVisible": ")" + quest + R"(btnClaim", "timeout": 2},
        {"expectVisible": ")" + quest + R"(listElementQuest/quest5/imgCheck"},
        {"click": ")" + quest + R"(btnClaim"},
        {"waitVisible": ")" + quest + R"(popupOfferClaimX2/btnClaim", "timeout": 2},
        {"click": ")" + quest + R"(popupOfferClaimX2/btnClaim"},
        {"click": ")" + quest + R"(popupOfferClaimX2/btnClaim"},
        {"click": ")" + quest + R"(popupOfferClaimX2/btnExit"},
        {"wait": 2},
        {"expectStore": {"key": "StoreCoin_KRT", "int": 500}},
        {"expectStore": {"key": "IsClaim_KRT", "int": 1}},
        {"expectHidden": ")" + quest + R"(btnClaim"},
        {"quit": true})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
}

TEST(HomePanelsFlows, ABoughtSkinIsWornInTheBattle) {
    Fresh("skin");
    // A second folder stands for a player who has bought nothing; it supplies the picture to
    // compare with.
    Fresh("skin-before");
    const std::string shop = HOME + "panelShopSkin/";
    // The player gets exactly 400 coins and must end with 0, so the purchase has to take 400. Skin
    // 2 must then be the one in use, while skin 1 stays owned.
    const FlowRun bought = RunGame("skin", "2024-05-01T12:00:00", TO_THE_HUB + R"(,
        {"store": {"key": "StoreCoin_KRT", "int": 400}},
        {"click": ")" + HUB + R"(btnShopSkin"},
        {"waitVisible": ")" + shop + R"(listElementShopSkin/skin2/btnBuySkin", "timeout": 2},
        {"click": ")" + shop + R"(listElementShopSkin/skin2/btnBuySkin"},
        {"wait": 2},
        {"expectStore": {"key": "StoreCoin_KRT", "int": 0}},
        {"expectStore": {"key": "IdSkinUsing_KRT", "int": 2}},
        {"expectText": {"path": ")" + shop + R"(listElementShopSkin/skin2/txtUsing", "contains": "USING"}},
        {"expectText": {"path": ")" + shop + R"(listElementShopSkin/skin1/txtUsing", "contains": "OWNED"}},
        {"quit": true})");
    ASSERT_EQ(bought.exitCode, 0) << bought.errors;

    // The same battle frame in the skin a new player wears and in the bought one.
    // Not the first song: its cast wears a costume of its own.
    const std::string battle = "--play lanterns --screenshot ";
    const fs::path before = FlowDir("skin-before") / "battle.png";
    const fs::path after = FlowDir("skin") / "battle.png";
    // Empty steps mean no script is passed, so the run ends by its screenshot. Seed, clock, song
    // and moment match the next run, which leaves the saved data as the difference.
    ASSERT_EQ(RunGame("skin-before", "2024-05-01T12:00:00", "", battle + before.string() + " --at 3").exitCode, 0);
    // Reuses the folder of the purchase without clearing it, so the game starts with skin 2 in
    // use.
    ASSERT_EQ(RunGame("skin", "2024-05-01T12:00:00", "", battle + after.string() + " --at 3").exitCode, 0);
    const std::string plain = ReadFile(before);
    const std::string worn = ReadFile(after);
    // A missing screenshot reads as an empty string and would differ from a real one, so both must
    // have content before the comparison means anything.
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(worn.empty());
    EXPECT_NE(plain, worn) << "the battle shows the bought skin";
}

TEST(HomePanelsFlows, TheLanguageSwitchesTheHubsTexts) {
    Fresh("language");
    const std::string settings = HOME + "panelSetting/";
    // Both dumps come from one run, so the texts must change without a restart. Picking item2 must
    // store index 2, and the settings panel's own label must already be translated before the hub
    // is shown again.
    const FlowRun run = RunGame("language", "2024-05-01T12:00:00",
                                TO_THE_HUB + R"(,
        {"dump": ")" + (FlowDir("language") / "english.json").string() +
                                    R"("},
        {"click": ")" + HUB + R"(btnSetting"},
        {"waitVisible": ")" + settings +
                                    R"(drop", "timeout": 2},
        {"click": ")" + settings + R"(drop"},
        {"click": "SceneHome/**/dropdownList/items/item2"},
        {"expectStore": {"key": "IndexLanguageSelected_KRT", "int": 2}},
        {"expectText": {"path": ")" +
                                    settings + R"(txtLanguage", "equals": "IDIOMA"}},
        {"click": ")" + settings + R"(btnBackHome"},
        {"waitVisible": ")" + HUB + R"(btnLuckyWheel", "timeout": 2},
        {"dump": ")" + (FlowDir("language") / "portuguese.json").string() +
                                    R"("},
        {"quit": true})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string english = ReadFile(FlowDir("language") / "english.json");
    const std::string portuguese = ReadFile(FlowDir("language") / "portuguese.json");
    ASSERT_FALSE(english.empty());
    // Only the texts of the hub itself, before and after.
    auto hubTexts = [](const std::string& dump) {
        std::map<std::string, std::string> texts;
        // The parser throws on empty text, which is why the first dump is checked for content
        // beforehand.
        for (const auto& object : nlohmann::json::parse(dump)) {
            const std::string path = object["path"];
            // The prefix drops objects of other panels, and the test for "text" skips objects that
            // carry none.
            if (path.starts_with(HUB) && object.contains("text")) texts[path] = object["text"];
        }
        return texts;
    };
    const auto before = hubTexts(english);
    const auto after = hubTexts(portuguese);
    // at() throws on a missing key, so the caption's presence is asserted first.
    ASSERT_EQ(before.count(HUB + "btnLuckyWheel/txtCaption"), 1u);
    EXPECT_EQ(before.at(HUB + "btnLuckyWheel/txtCaption"), "WHEEL");
    EXPECT_EQ(after.at(HUB + "btnLuckyWheel/txtCaption"), "RODA");
    EXPECT_EQ(after.at(HUB + "btnStoryMode/txtCaption"), "MODO HISTÓRIA");
}
