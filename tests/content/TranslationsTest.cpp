// The interface texts in the thirteen languages of the settings panel.
#include "base/Utf8.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Localization.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// Checks the JSON text tables under assets/i18n in two ways: read straight from disk through Load,
// and through the game's own Localization class. English is the reference: a table must have the
// same keys as English, and the other languages must differ from it in nearly all their texts. The
// last test walks the language list inside Localization, not the one here, so a new language has
// to be in both lists to get all the checks.
const char* const LANGUAGES[] = {"English", "Vietnamese", "Portuguese", "Spanish", "German",  "Italian", "Korean",
                                 "Russian", "Arabic",     "Indonesian", "Chinese", "Turkish", "Japanese"};

// Every term the interface looks up.
const char* const TERMS[] = {"Score",
                             "MISS",
                             "Eazy",
                             "Normal",
                             "Hard",
                             "Loading",
                             "Week",
                             "High score",
                             "Boss",
                             "USING",
                             "OWNED",
                             "LANGUAGE",
                             "Setting",
                             "You are out of hearts.",
                             "Watch a video to get one.",
                             "Total Score",
                             "Not Enough Heart",
                             "Not Enough Coin",
                             "Next song in",
                             "Log in",
                             "Play",
                             "Fight a boss in story mode",
                             "Day {0}",
                             "Spin the lucky wheel {0} times",
                             "Win {0} song on any difficulty",
                             "Play {0} song on Normal",
                             "Play {0} song on Hard",
                             "READY!",
                             "Paused"};

// Gives a JSON null when the file can't be opened and a discarded value when its text doesn't
// parse, since the last argument of parse turns exceptions off. Neither is an object, so a single
// is_object check in the caller covers both failures.
nlohmann::json Load(const std::string& language) {
    std::ifstream file(fs::path(BEATCLASH_SOURCE_DIR) / "assets/i18n" / (language + ".json"));
    if (!file) return nullptr;
    return nlohmann::json::parse(file, nullptr, false);
}

TEST(Translations, EveryLanguageTranslatesEveryTerm) {
    const nlohmann::json english = Load("English");
    ASSERT_TRUE(english.is_object());
    for (const char* language : LANGUAGES) {
        const nlohmann::json table = Load(language);
        ASSERT_TRUE(table.is_object()) << language << ".json is missing or not a JSON object";
        for (const char* term : TERMS) {
            ASSERT_TRUE(table.contains(term)) << language << " lacks \"" << term << "\"";
        }
        std::set<std::string> keys, englishKeys;
        for (const auto& [term, text] : table.items()) {
            keys.insert(term);
            ASSERT_TRUE(text.is_string()) << language << ": \"" << term << "\" is not a text";
            const std::string value = text;
            ASSERT_FALSE(value.empty()) << language << ": \"" << term << "\"";
            EXPECT_NE(value.front(), ' ') << language << ": \"" << term << "\" starts with a space";
            EXPECT_NE(value.back(), ' ') << language << ": \"" << term << "\" ends with a space";
            std::size_t characters = 0;
            for (unsigned char c : value) characters += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
            // Labels are one line; the longest texts are messages that wrap to two or three.
            EXPECT_LE(characters, 80u) << language << ": \"" << term << "\" is long for a game screen";
        }
        for (const auto& [term, text] : english.items()) englishKeys.insert(term);
        EXPECT_EQ(keys, englishKeys) << language << " and English name different terms";
    }
}

TEST(Translations, OtherLanguagesAreReallyTranslated) {
    const nlohmann::json english = Load("English");
    for (const char* language : LANGUAGES) {
        if (std::string(language) == "English") continue;
        const nlohmann::json table = Load(language);
        int unchanged = 0;
        // Indexing a const JSON object requires the key to exist, so this relies on English having
        // each term of the table, which the test above checks.
        for (const auto& [term, text] : table.items()) unchanged += text == english[term];
        // Words such as "Normal" or "Boss" are the same in some languages; whole sentences are not.
        EXPECT_LE(unchanged, 4) << language << " keeps " << unchanged << " English texts";
        // The limit above lets four texts stay in English, so a table that left just this sentence
        // untranslated would pass it with a count of 1.
        EXPECT_NE(table["You are out of hearts."], english["You are out of hearts."]) << language;
    }
}

TEST(Translations, TheGameFindsEveryLanguageFile) {
    Beatclash::Platform::Localization localization;
    for (const auto language : Beatclash::Platform::Localization::LANGUAGES) {
        localization.SetLanguage(language);
        const std::string text = localization.Translate("Not Enough Coin");
        // The bare term is the sign of a failed look-up, so a language's text must differ from it.
        // The comparison with the file then shows that the text belongs to this language and not
        // to the one set before.
        EXPECT_NE(text, "Not Enough Coin") << language << ": the game fell back to the bare term";
        EXPECT_EQ(text, Load(std::string(language))["Not Enough Coin"].get<std::string>()) << language;
    }
}

// Every text in the font the language is shown in, as written and in capitals, and every
// language's own name in its font (the language list shows each name in its own script):
// a code point the face does not provide would be drawn as a box.
TEST(Translations, EveryTextIsDrawnByItsLanguagesFont) {
    using Beatclash::Platform::Localization;
    Beatclash::Platform::FontLibrary fonts;
    for (const auto& info : Beatclash::Platform::LANGUAGE_INFO) {
        const std::string language(info.name);
        const nlohmann::json table = Load(language);
        ASSERT_TRUE(table.is_object()) << language;
        std::vector<std::pair<std::string, std::string>> texts{{"its own name", std::string(info.nativeName)}};
        for (const auto& [term, text] : table.items()) {
            // Placeholders are shown as numbers.
            const std::string shown =
                std::regex_replace(text.get<std::string>(), std::regex("\\{[0-9]\\}"), "0123456789");
            texts.emplace_back(term, shown);
            texts.emplace_back(term + " in capitals", Localization::ToUpperIn(shown, language));
        }
        for (bool bold : {true, false}) {
            const std::string font = Localization::FontFor(language, bold);
            ASSERT_TRUE(Beatclash::Platform::FontLibrary::Resolve(font)) << language << ": " << font;
            for (const auto& [what, text] : texts) {
                for (char32_t code : Beatclash::Platform::Utf8::ToCodePoints(text)) {
                    if (code == U'\n' || code == U' ') continue;
                    // Punctuation and digits a script's face lacks are drawn in the default
                    // font on the same line; letters must come from the language's own face.
                    const bool sharedMark = code < 0x80 && !std::isalpha(static_cast<int>(code));
                    EXPECT_TRUE(fonts.Provides(font, code) ||
                                (sharedMark && fonts.Provides(Beatclash::Platform::DEFAULT_FONT, code)))
                        << language << " (" << font << "), " << what << ": U+" << std::hex
                        << static_cast<unsigned>(code) << " in \"" << text << "\"";
                }
            }
        }
    }
}

// The desktop entry speaks every shipped language: the menus of a desktop in that language
// show the game's own description, not the English one.
TEST(Translations, TheDesktopEntryDescribesTheGameInEveryLanguage) {
    std::ifstream file(fs::path(BEATCLASH_SOURCE_DIR) / "packaging/beatclash.desktop");
    ASSERT_TRUE(file);
    std::map<std::string, std::string> entry;
    for (std::string line; std::getline(file, line);) {
        if (auto equals = line.find('='); equals != std::string::npos)
            entry[line.substr(0, equals)] = line.substr(equals + 1);
    }
    for (const auto& info : Beatclash::Platform::LANGUAGE_INFO) {
        if (info.name == "English") continue;
        // Desktop entries name a locale as language_COUNTRY; the game's Chinese is simplified.
        const std::string locale = info.code == "zh-Hans" ? "zh_CN" : std::string(info.code);
        for (const char* key : {"Name", "GenericName", "Comment"}) {
            const std::string localized = std::string(key) + "[" + locale + "]";
            ASSERT_TRUE(entry.count(localized)) << info.name << " lacks " << localized;
            EXPECT_FALSE(entry[localized].empty()) << localized;
        }
        EXPECT_NE(entry["Comment[" + locale + "]"], entry["Comment"]) << info.name << " keeps the English comment";
    }
}

}  // namespace
