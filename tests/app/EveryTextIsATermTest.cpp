// Every text the player sees is a translation term: the game is played headless in each of
// the thirteen languages (chosen in the settings panel, then remembered across launches), every
// screen's texts are dumped, and each text must be made of the language's own translations,
// numbers and punctuation, and the few words that are the same in every language (song and
// opponent names, the game's name, "VS.", the languages' own names).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Localization.h"

namespace {

namespace fs = std::filesystem;
using Beatclash::Platform::Localization;

const std::string HUB = "SceneHome/canvas/panelHomeUI/";
const std::string SETTING = "SceneHome/canvas/featurePanels/panelSetting/";
const std::string TO_THE_HUB = R"({"waitVisible": "SceneHome/canvas/panelHomeUI/btnLuckyWheel", "timeout": 15})";

fs::path RunDir(const std::string& language) {
    return fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "every-text" / language;
}

std::string Dump(const std::string& language, const std::string& screen) {
    return (RunDir(language) / (screen + ".json")).string();
}

// No app-open card: it would cover the first screen.
const std::string NO_LAUNCH_CARD =
    R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";

// Runs the game on the language's data folder (kept between its runs); the exit code.
// `environment` comes before the command ("LC_ALL=ja.UTF-8").
int RunGame(const std::string& language, const std::string& name, const std::string& steps,
            const std::string& args = "", const std::string& settings = NO_LAUNCH_CARD,
            const std::string& environment = "") {
    const fs::path dir = RunDir(language);
    fs::create_directories(dir);
    const fs::path script = dir / (name + ".script.json");
    std::ofstream(script) << R"({"steps": [)" << steps << R"(, {"quit": true}]})";
    const fs::path settingsFile = dir / (name + ".settings.json");
    std::ofstream(settingsFile) << settings;
    const std::string command =
        environment + " " + std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --seed 7 --now " +
        "2026-05-01T10:00:00 --data-dir " + (dir / "data").string() + " --settings " + settingsFile.string() + " " +
        args + " --script " + script.string() + " > /dev/null 2> " + (dir / (name + ".errors.txt")).string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// The words every language shows as they are.
std::vector<std::string> SameInEveryLanguage() {
    // Units and the caps printed on keys are the same in every language.
    std::vector<std::string> words{"BEATCLASH", "VS.", "BPM", "ms", "Escape", "Space", "Return"};
    const std::string command = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --catalogue 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    const auto catalogue = nlohmann::json::parse(text, nullptr, false);
    if (catalogue.is_object()) {
        for (const auto& song : catalogue["songs"]) words.push_back(song["name"].get<std::string>());
        for (const auto& opponent : catalogue["opponents"]) words.push_back(opponent["display"].get<std::string>());
    }
    for (const auto& info : Beatclash::Platform::LANGUAGE_INFO) {
        words.emplace_back(info.nativeName);
    }
    return words;
}

// What is left of `text` once the language's translations (as written and in capitals, their
// placeholders standing for anything), the shared words, digits and punctuation are taken out:
// letters left over are words that are not terms.
std::string Leftover(std::string text, const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
            text.replace(at, piece.size(), " ");
        }
    }
    // Words left: runs of letters. A lone Latin capital is a key cap ("D"), and "x3" a multiplier.
    std::string letters, word;
    auto endWord = [&](std::size_t next) {
        const bool keyCap = word.size() == 1 && std::isupper(static_cast<unsigned char>(word[0]));
        const bool times = word == "x" && next < text.size() && std::isdigit(static_cast<unsigned char>(text[next]));
        if (!keyCap && !times) letters += word;
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c) || c >= 0x80)
            word += static_cast<char>(c);
        else if (!word.empty())
            endWord(i);
    }
    endWord(text.size());
    return letters;
}

std::vector<std::string> PiecesOf(const std::string& language, const std::vector<std::string>& shared) {
    const auto table = ReadJson(fs::path(BEATCLASH_SOURCE_DIR) / "assets/i18n" / (language + ".json"));
    std::vector<std::string> pieces;
    auto add = [&](const std::string& text) {
        // A placeholder splits a translation into the parts around it.
        std::size_t start = 0;
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', start)) {
            pieces.push_back(text.substr(start, open - start));
            start = text.find('}', open);
            start = start == std::string::npos ? text.size() : start + 1;
        }
        pieces.push_back(text.substr(start));
    };
    for (const auto& [term, text] : table.items()) {
        add(text.get<std::string>());
        add(Localization::ToUpperIn(text.get<std::string>(), language));
    }
    for (const std::string& word : shared) {
        pieces.push_back(word);
        pieces.push_back(Localization::ToUpperIn(word, language));
        pieces.push_back(Localization::ToUpperIn(word, ""));
    }
    // Longest first, so a short word never splits a longer one that holds it.
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    pieces.erase(
        std::remove_if(pieces.begin(), pieces.end(),
                       [](const std::string& p) { return p.find_first_not_of(" .:,!?-+/") == std::string::npos; }),
        pieces.end());
    return pieces;
}

// Every active text of the dumps of `screens` (made in `folder`) is made of `language`'s terms;
// at least `least` texts were on them.
void ExpectOnlyTerms(const std::string& folder, const std::string& language, const std::vector<std::string>& screens,
                     int least) {
    const std::vector<std::string> pieces = PiecesOf(language, SameInEveryLanguage());
    int texts = 0;
    for (const std::string& screen : screens) {
        const auto dump = ReadJson(Dump(folder, screen));
        ASSERT_TRUE(dump.is_array()) << language << ": no dump of " << screen;
        for (const auto& object : dump) {
            if (!object.value("active", false) || !object.contains("text")) continue;
            const std::string text = object["text"];
            ++texts;
            const std::string left = Leftover(text, pieces);
            EXPECT_TRUE(left.empty()) << language << ", " << screen << ": " << object["path"].get<std::string>()
                                      << " shows \"" << text << "\", which is not a term";
        }
    }
    EXPECT_GT(texts, least) << language << ": the screens showed almost nothing";
}

class EveryTextIsATerm : public ::testing::TestWithParam<int> {};

TEST_P(EveryTextIsATerm, OnEveryScreenTheLanguageVisits) {
    const int index = GetParam();
    const std::string language(Localization::LANGUAGES[static_cast<std::size_t>(index)]);
    fs::remove_all(RunDir(language));

    // The player picks the language in the settings panel; later launches remember it.
    const std::string pick = TO_THE_HUB + R"(, {"click": ")" + HUB + R"(btnSetting"}, {"wait": 0.6}, {"click": ")" +
                             SETTING + R"(drop"}, {"wait": 0.3}, {"click": "**/dropdownList/items/item)" +
                             std::to_string(index) + R"("}, {"wait": 0.3})";
    ASSERT_EQ(RunGame(language, "settings",
                      pick + R"(, {"dump": ")" + Dump(language, "settings") + R"("}, {"click": ")" + SETTING +
                          R"(btnOptions"}, {"wait": 1}, {"dump": ")" + Dump(language, "options") + R"("})"),
              0);
    std::vector<std::string> screens{"settings", "options"};
    // The calibration and key screens, from the options screen.
    const std::string toOptions = TO_THE_HUB + R"(, {"click": ")" + HUB +
                                  R"(btnSetting"}, {"wait": 0.6}, {"click": ")" + SETTING +
                                  R"(btnOptions"}, {"wait": 1})";
    for (const std::string button : {"btnOffset", "btnKeyBindings"}) {
        EXPECT_EQ(RunGame(language, button,
                          toOptions + R"(, {"click": "SceneHome/canvas/panelOptions/)" + button +
                              R"("}, {"wait": 1}, {"dump": ")" + Dump(language, button) + R"("})"),
                  0)
            << button;
        screens.push_back(button);
    }
    auto visit = [&](const std::string& screen, const std::string& button, double wait) {
        const std::string steps = TO_THE_HUB + R"(, {"wait": 0.5}, {"click": ")" + HUB + button + R"("}, {"wait": )" +
                                  std::to_string(wait) + R"(}, {"dump": ")" + Dump(language, screen) + R"("})";
        EXPECT_EQ(RunGame(language, screen, steps), 0) << screen;
        screens.push_back(screen);
    };
    // A run of its own that dumps the screens it names along the way ({"dump": "<name>"}).
    auto run = [&](const std::string& name, std::string steps, const std::vector<std::string>& dumps,
                   const std::string& args = "", const std::string& settings = NO_LAUNCH_CARD,
                   const std::string& environment = "") {
        for (const std::string& dump : dumps) {
            const std::string mark = R"({"dump": ")" + dump + R"("})";
            const std::size_t at = steps.find(mark);
            ASSERT_NE(at, std::string::npos) << dump;
            steps.replace(at, mark.size(), R"({"dump": ")" + Dump(language, dump) + R"("})");
            screens.push_back(dump);
        }
        EXPECT_EQ(RunGame(language, name, steps, args, settings, environment), 0) << name;
    };
    // The key screen's messages: asking for a key, refusing one that is taken, taking one,
    // and the defaults back.
    const std::string KEYS = "SceneHome/canvas/panelKeyBindings/";
    const std::string PRESS_F = R"({"key": "F", "down": true}, {"key": "F", "down": false}, {"wait": 0.2})";
    const std::string PRESS_A = R"({"key": "A", "down": true}, {"key": "A", "down": false}, {"wait": 0.2})";
    run("key-messages",
        toOptions + R"(, {"click": "SceneHome/canvas/panelOptions/btnKeyBindings"}, {"wait": 1}, {"click": ")" + KEYS +
            R"(laneUp/btnSecondKey"}, {"wait": 0.2}, {"dump": "keys-asking"}, )" + PRESS_F +
            R"(, {"dump": "keys-refused"}, )" + PRESS_A + R"(, {"dump": "keys-bound"}, {"click": ")" + KEYS +
            R"(btnDefaults"}, {"wait": 0.2}, {"dump": "keys-defaults"})",
        {"keys-asking", "keys-refused", "keys-bound", "keys-defaults"});
    ASSERT_EQ(RunGame(language, "loading",
                      R"({"wait": 1}, {"dump": ")" + Dump(language, "loading") + R"("}, )" + TO_THE_HUB +
                          R"(, {"wait": 1}, {"dump": ")" + Dump(language, "hub") + R"("})"),
              0);
    screens.push_back("loading");
    screens.push_back("hub");
    visit("story", "btnStoryMode", 1.5);
    visit("gift", "btnDailyGift", 1.0);
    visit("wheel", "btnLuckyWheel", 1.0);
    visit("quests", "btnDailyQuest", 1.0);
    visit("shop", "btnShopSkin", 1.0);
    visit("rate", "btnRate", 1.0);
    visit("moregames", "btnMoregames", 1.0);
    const std::string FREE = "SceneHome/canvas/popupListSongFreeMode/";
    const std::string TAB = R"(, {"click": "SceneHome/**/parentList/tab)";
    // Every tab of the free list; a song bought with too few coins asks for more.
    run("free",
        TO_THE_HUB + R"(, {"click": ")" + HUB + R"(btnPlayFree"}, {"wait": 1.5}, {"dump": "free"})" + TAB +
            R"(1"}, {"wait": 1}, {"dump": "free-tab1"})" + TAB + R"(2"}, {"wait": 1}, {"dump": "free-tab2"})" + TAB +
            R"(3"}, {"wait": 1}, {"dump": "free-tab3"}, {"click": ")" + FREE +
            R"(parentListPopup/listSong3/content/static/btnBuy"}, {"wait": 1}, {"dump": "not-enough"})",
        {"free", "free-tab1", "free-tab2", "free-tab3", "not-enough"});
    // With no hearts left, PLAY asks for one (the hearts come back for the later runs).
    run("heart",
        TO_THE_HUB + R"(, {"store": {"key": "StoreHeart_KRT", "int": 0}}, {"click": ")" + HUB +
            R"(btnPlayFree"}, {"wait": 1.5}, {"click": ")" + FREE +
            R"(parentListPopup/listSong0/content/midnight/btnPlay"}, {"wait": 1}, {"dump": "heart"},
            {"store": {"key": "StoreHeart_KRT", "int": 5}})",
        {"heart"});
    // The house ads: the launch's card over the loading screen, the consent form, and a
    // rewarded card from TRY, counting down and then with its reward earned.
    run("ad-cards",
        R"({"waitVisible": "Persistent/houseAds/houseAdCard", "timeout": 15}, {"wait": 0.5}, {"dump": "launch-card"})",
        {"launch-card"}, "", "{}");
    run("consent",
        R"({"waitVisible": "Persistent/houseAds/houseAdConsent", "timeout": 15}, {"wait": 0.5}, {"dump": "consent"})",
        {"consent"}, "", R"({"ads": {"second": {"consent": "required"}}})");
    run("rewarded",
        TO_THE_HUB + R"(, {"click": ")" + HUB + R"(btnPlayFree"}, {"wait": 1.5})" + TAB + R"(3"}, {"wait": 1},
            {"click": ")" +
            FREE + R"(parentListPopup/listSong3/content/static/btnWatchAds"},
            {"waitVisible": "Persistent/houseAds/houseAdCard", "timeout": 15}, {"wait": 0.5}, {"dump": "rewarded"},
            {"waitVisible": "Persistent/houseAds/houseAdCard/imgFrame/btnClose", "timeout": 60}, {"wait": 0.5},
            {"dump": "rewarded-earned"})",
        {"rewarded", "rewarded-earned"});
    // A battle played to its win, its results on screen: the lucky coin, then the song's results.
    const std::string UI = "SceneGameplay/uiGameplayManager/";
    const std::string TAKE_THE_COINS = R"({"click": ")" + UI + R"(panelWin/panelLuckyCoin/imgFrame/btnBack"})";
    run("battle",
        R"({"wait": 3}, {"dump": "battle"}, {"waitVisible": "**/panelWin", "timeout": 200}, {"wait": 2},
            {"dump": "results"}, )" +
            TAKE_THE_COINS + R"(, {"waitVisible": ")" + UI + R"(panelWin/winFreeMode", "timeout": 30}, {"wait": 2},
            {"dump": "free-results"})",
        {"battle", "results", "free-results"}, "--play tutorial --difficulty easy --autoplay");
    // Paused, then lost: nobody presses a thing.
    run("lost",
        R"({"wait": 3}, {"key": "Escape", "down": true}, {"key": "Escape", "down": false}, {"wait": 1},
            {"dump": "pause"}, {"click": "**/panelPause/imgFrame/btnContinue"},
            {"waitVisible": "**/panelLose", "timeout": 300}, {"wait": 1}, {"dump": "lose"})",
        {"pause", "lose"}, "--play midnight --difficulty hard");
    // The first story week from its page: the count between its songs, then the week's results
    // (after the card that the week's end brings has closed by itself).
    run("story-week",
        TO_THE_HUB + R"(, {"store": {"key": "AutoPlay_KRT", "int": 1}}, {"click": ")" + HUB + R"(btnStoryMode"},
            {"waitVisible": "SceneHome/canvas/popupListSongStoryMode/parentList/week0", "timeout": 1},
            {"click": "SceneHome/canvas/popupListSongStoryMode/parentList/week0/btnPlay"},
            {"waitVisible": "**/panelNextSong", "timeout": 300}, {"wait": 0.5}, {"dump": "next-song"},
            {"waitVisible": ")" +
            UI + R"(panelWin/panelLuckyCoin", "timeout": 900}, {"wait": 1},
            {"dump": "week-card"}, {"wait": 7}, )" +
            TAKE_THE_COINS + R"(, {"waitVisible": ")" + UI + R"(panelWin/winStoryMode", "timeout": 30}, {"wait": 2},
            {"dump": "story-results"})",
        {"next-song", "week-card", "story-results"});
    // Saving cannot work: a folder stands where the save file belongs. Nothing remembered can
    // be read either, so the language is the desktop's.
    fs::remove_all(RunDir(language) / "data" / "store.sqlite3");
    fs::create_directories(RunDir(language) / "data" / "store.sqlite3");
    const std::string_view code = Localization::InfoOf(language)->code;
    // Opening the settings is no choice of language: the options keep the desktop's.
    run("save-problem", R"({"wait": 1}, {"dump": "save-problem"}, )" + toOptions + R"(, {"dump": "desktop-options"})",
        {"save-problem", "desktop-options"}, "", NO_LAUNCH_CARD,
        "LC_ALL=" + std::string(code.substr(0, code.find('-'))) + ".UTF-8");

    ExpectOnlyTerms(language, language, screens, 40);
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryTextIsATerm, ::testing::Range(0, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Localization::LANGUAGES[static_cast<std::size_t>(info.param)]);
                         });

}  // namespace

// A change of language reaches the screens already built: every screen of the hub is opened in
// English first, then the player picks Japanese, and each screen opened again (and the hub and
// the settings panel, which stay up through the change) shows Japanese words only.
TEST(EveryTextIsATermAfterASwitch, TheScreensBuiltBeforeTheChangeShowTheNewLanguage) {
    const std::string folder = "switch";
    fs::remove_all(RunDir(folder));
    const std::size_t japanese =
        static_cast<std::size_t>(std::find(Localization::LANGUAGES.begin(), Localization::LANGUAGES.end(), "Japanese") -
                                 Localization::LANGUAGES.begin());
    const std::string ESCAPE = R"({"key": "Escape", "down": true}, {"key": "Escape", "down": false}, {"wait": 0.6})";
    const std::string FREE_TABS = R"({"click": "SceneHome/**/parentList/tab1"}, {"wait": 0.5},
        {"click": "SceneHome/**/parentList/tab2"}, {"wait": 0.5}, {"click": "SceneHome/**/parentList/tab3"},
        {"wait": 0.5}, {"click": "SceneHome/**/parentList/tab0"}, {"wait": 0.5})";
    const std::string OPTIONS = "SceneHome/canvas/panelOptions/";
    const std::string KEYS = "SceneHome/canvas/panelKeyBindings/";
    struct Screen {
        std::string name;
        std::string open;  // from the hub; the screen is left with Escape
    };
    const std::vector<Screen> opened{
        {"free", R"({"click": ")" + HUB + R"(btnPlayFree"}, {"wait": 1.5}, )" + FREE_TABS},
        {"story", R"({"click": ")" + HUB + R"(btnStoryMode"}, {"wait": 1.5})"},
        {"gift", R"({"click": ")" + HUB + R"(btnDailyGift"}, {"wait": 1})"},
        {"wheel", R"({"click": ")" + HUB + R"(btnLuckyWheel"}, {"wait": 1})"},
        {"quests", R"({"click": ")" + HUB + R"(btnDailyQuest"}, {"wait": 1})"},
        {"shop", R"({"click": ")" + HUB + R"(btnShopSkin"}, {"wait": 1})"},
        {"rate", R"({"click": ")" + HUB + R"(btnRate"}, {"wait": 1})"},
        {"moregames", R"({"click": ")" + HUB + R"(btnMoregames"}, {"wait": 1})"},
        {"options", R"({"click": ")" + HUB + R"(btnSetting"}, {"wait": 0.6}, {"click": ")" + SETTING +
                        R"(btnOptions"}, {"wait": 1})"},
        {"calibration", R"({"click": ")" + HUB + R"(btnSetting"}, {"wait": 0.6}, {"click": ")" + SETTING +
                            R"(btnOptions"}, {"wait": 1}, {"click": ")" + OPTIONS + R"(btnOffset"}, {"wait": 1})"},
        {"keys", R"({"click": ")" + HUB + R"(btnSetting"}, {"wait": 0.6}, {"click": ")" + SETTING +
                     R"(btnOptions"}, {"wait": 1}, {"click": ")" + OPTIONS + R"(btnKeyBindings"}, {"wait": 1},
                     {"click": ")" +
                     KEYS + R"(laneUp/btnSecondKey"}, {"wait": 0.2}, {"key": "F", "down": true},
                     {"key": "F", "down": false}, {"wait": 0.2}, {"key": "A", "down": true},
                     {"key": "A", "down": false}, {"wait": 0.2})"},
    };
    std::string steps = TO_THE_HUB;
    auto leave = [&] {
        // Back to the hub, whatever stack of screens is up.
        for (int i = 0; i < 3; ++i) steps += ", " + ESCAPE;
    };
    for (const Screen& screen : opened) {
        steps += ", " + screen.open;
        leave();
    }
    steps += R"(, {"click": ")" + HUB + R"(btnSetting"}, {"wait": 0.6}, {"click": ")" + SETTING +
             R"(drop"}, {"wait": 0.3}, {"click": "**/dropdownList/items/item)" + std::to_string(japanese) +
             R"("}, {"wait": 0.3}, {"dump": ")" + Dump(folder, "settings") + R"("})";
    leave();
    steps += R"(, {"dump": ")" + Dump(folder, "hub") + R"("})";
    std::vector<std::string> screens{"settings", "hub"};
    for (const Screen& screen : opened) {
        steps += ", " + screen.open + R"(, {"dump": ")" + Dump(folder, screen.name) + R"("})";
        screens.push_back(screen.name);
        leave();
    }
    ASSERT_EQ(RunGame(folder, "switch", steps), 0);
    ExpectOnlyTerms(folder, "Japanese", screens, 100);
}
