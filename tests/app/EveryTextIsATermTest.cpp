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

const std::string HUB = "SceneHome/Canvas/panelHomeUI/";
const std::string SETTING = "SceneHome/Canvas/featurePanels/PanelSetting/";
const std::string TO_THE_HUB = R"({"waitVisible": "SceneHome/Canvas/panelHomeUI/btnLuckyWheel", "timeout": 15})";

fs::path RunDir(const std::string& language) {
    return fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "every-text" / language;
}

std::string Dump(const std::string& language, const std::string& screen) {
    return (RunDir(language) / (screen + ".json")).string();
}

// Runs the game on the language's data folder (kept between its runs); the exit code.
int RunGame(const std::string& language, const std::string& name, const std::string& steps,
            const std::string& args = "") {
    const fs::path dir = RunDir(language);
    fs::create_directories(dir);
    const fs::path script = dir / (name + ".script.json");
    std::ofstream(script) << R"({"steps": [)" << steps << R"(, {"quit": true}]})";
    // No app-open card: it would cover the first screen.
    std::ofstream(dir / "game-settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";
    const std::string command = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --seed 7 --now " +
                                "2026-05-01T10:00:00 --data-dir " + (dir / "data").string() + " --settings " +
                                (dir / "game-settings.json").string() + " " + args + " --script " + script.string() +
                                " > /dev/null 2> " + (dir / (name + ".errors.txt")).string();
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

class EveryTextIsATerm : public ::testing::TestWithParam<int> {};

TEST_P(EveryTextIsATerm, OnEveryScreenTheLanguageVisits) {
    const int index = GetParam();
    const std::string language(Localization::LANGUAGES[static_cast<std::size_t>(index)]);
    fs::remove_all(RunDir(language));

    // The player picks the language in the settings panel; later launches remember it.
    const std::string pick = TO_THE_HUB + R"(, {"click": ")" + HUB + R"(btnSetting"}, {"wait": 0.6}, {"click": ")" +
                             SETTING + R"(drop"}, {"wait": 0.3}, {"click": "**/Dropdown List/Items/Item )" +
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
                          toOptions + R"(, {"click": "SceneHome/Canvas/PanelOptions/)" + button +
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
    ASSERT_EQ(RunGame(language, "loading",
                      R"({"wait": 1}, {"dump": ")" + Dump(language, "loading") + R"("}, )" + TO_THE_HUB +
                          R"(, {"wait": 1}, {"dump": ")" + Dump(language, "hub") + R"("})"),
              0);
    screens.push_back("loading");
    screens.push_back("hub");
    visit("free", "btnPlayFree", 1.5);
    visit("story", "btnStoryMode", 1.5);
    visit("gift", "btnDailyGift", 1.0);
    visit("wheel", "btnLuckyWheel", 1.0);
    visit("quests", "btnDailyQuest", 1.0);
    visit("shop", "btnShopSkin", 1.0);
    visit("rate", "btnRate", 1.0);
    visit("moregames", "btnMoregames", 1.0);
    // A battle played to its win, its results on screen.
    EXPECT_EQ(RunGame(language, "battle",
                      R"({"wait": 3}, {"dump": ")" + Dump(language, "battle") +
                          R"("}, {"waitVisible": "**/PanelWin", "timeout": 200}, {"wait": 2}, {"dump": ")" +
                          Dump(language, "results") + R"("})",
                      "--play tutorial --difficulty easy --autoplay"),
              0);
    screens.push_back("battle");
    screens.push_back("results");

    const std::vector<std::string> pieces = PiecesOf(language, SameInEveryLanguage());
    int texts = 0;
    for (const std::string& screen : screens) {
        const auto dump = ReadJson(Dump(language, screen));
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
    EXPECT_GT(texts, 40) << language << ": the screens showed almost nothing";
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryTextIsATerm, ::testing::Range(0, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Localization::LANGUAGES[static_cast<std::size_t>(info.param)]);
                         });

}  // namespace
