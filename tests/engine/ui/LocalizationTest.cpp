/*
 * Checks how terms are translated, how capitals depend on the language, and how the current
 * language and its fonts are chosen. The fixture points the asset roots at its own translations
 * and gives a test its own Localization; the tests without it use static functions or the shared
 * instance. A language comes from SetLanguage or from AttachStore, where a stored choice beats the
 * desktop's language passed in. Asset roots, the shared instance and the environment outlast a
 * test, so the code that changes them puts them back.
 */
#include "engine/ui/Localization.h"

#include "engine/render/FontLibrary.h"
#include "engine/resources/Resources.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// The fixture's translations: English and Vietnamese, and a German file that is no object.
class LocalizationTest : public ::testing::Test {
 protected:
    void SetUp() override {
        // The old roots have to be kept before they are replaced, or TearDown would have nothing
        // to restore.
        saved_ = AssetRootList();
        SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "tests/engine/ui/fixtures/i18n"});
        // Clearing the cache keeps resources loaded under the former roots from answering for the
        // fixture's files; TearDown clears it again for the opposite reason.
        Resources::ClearCache();
    }
    void TearDown() override {
        SetAssetRoots(saved_);
        Resources::ClearCache();
    }
    std::vector<std::filesystem::path> saved_;
    Localization localization_;
};

}  // namespace

TEST_F(LocalizationTest, TermsFallBackToEnglishThenToThemselves) {
    struct Case {
        const char* language;
        const char* term;
        const char* want;
    };
    const Case cases[] = {
        {"English", "Eazy", "Easy"},           {"English", "Unknown term", "Unknown term"},
        {"English", "count", "count"},                                          // not text: ignored
        {"Vietnamese", "Loading", "Đang tải"}, {"Vietnamese", "Eazy", "Easy"},  // missing in Vietnamese
        {"Vietnamese", "Nope", "Nope"},        {"German", "Eazy", "Easy"},      // a broken file behaves as an empty one
        {"Japanese", "Loading", "Loading"},                                     // a shipped language without a file yet
        {"Klingon", "Eazy", "Eazy"},  // not a language of the game: the term itself
        {"../i18n/English", "Eazy", "Eazy"},   {"", "Eazy", "Eazy"},
    };
    // The same object goes through all rows, so this also checks that a switch leaves nothing of
    // the previous language behind: after Vietnamese, German must give "Easy" from English. An
    // unknown language gets no English fallback, and a path in place of a language name counts as
    // unknown.
    for (auto [language, term, want] : cases) {
        localization_.SetLanguage(language);
        EXPECT_EQ(localization_.Translate(term), want) << language << " / " << term;
    }
    // The last row set the empty language, and it is kept as empty instead of turning into
    // English.
    EXPECT_EQ(localization_.CurrentLanguage(), "");
}

TEST_F(LocalizationTest, UpperCaseCoversTheShippedScripts) {
    localization_.SetLanguage("Vietnamese");
    EXPECT_EQ(localization_.TranslateUpper("LANGUAGE"), "NGÔN NGỮ");
    // The term is translated first and capitalised afterwards: "Loading" becomes "Đang tải", then
    // "ĐANG TẢI".
    EXPECT_EQ(localization_.TranslateUpper("Loading"), "ĐANG TẢI");
    struct Case {
        const char* language;
        const char* text;
        const char* upper;
    };
    // The literals with raw bytes are split because a hex escape takes in all hex digits that
    // follow: without the break, the b after \xaf would become part of the escape.
    const Case cases[] = {
        {"English", "coins x2", "COINS X2"},
        {"Russian", "привет", "ПРИВЕТ"},
        {"Portuguese", "ação", "AÇÃO"},
        {"Japanese", "日本語", "日本語"},
        {"Arabic", "مرحبا", "مرحبا"},
        // Each language's own rules: Turkish dotted capital I, German sharp s as "SS".
        {"Turkish", "Hediye", "HEDİYE"},
        {"Turkish", "Hikâye modu", "HİKÂYE MODU"},
        {"Turkish", "ılık", "ILIK"},
        {"English", "Hediye", "HEDIYE"},
        {"German", "Schließen", "SCHLIESSEN"},
        {"", "größe", "GRÖSSE"},
        // Broken bytes pass through, the text around them is still mapped.
        {"Turkish",
         "i\xff"
         "i",
         "İ\xff"
         "İ"},
        {"English",
         "a\xc0\xaf"
         "b",
         "A\xc0\xaf"
         "B"},
    };
    for (auto [language, text, upper] : cases) {
        EXPECT_EQ(Localization::ToUpperIn(text, language), upper) << language << ": " << text;
    }
}

TEST(LocalizationCase, TheCurrentLanguageDecidesTheCapitalsShown) {
    Localization& shared = Localization::Instance();
    // A copy of the name, so it survives the SetLanguage calls below. EXPECT lets the test run on
    // after a failure, so the restoring line at the end is still reached.
    const std::string before = shared.CurrentLanguage();
    shared.SetLanguage("Turkish");
    EXPECT_EQ(Localization::ToUpper("tutorial"), "TUTORİAL");
    // Under Turkish rules the two small i's would become dotted capitals; ToUpperName leaves the
    // current language out of it.
    EXPECT_EQ(Localization::ToUpperName("Midnight"), "MIDNIGHT") << "a song's name is no Turkish word";
    shared.SetLanguage("English");
    EXPECT_EQ(Localization::ToUpper("tutorial"), "TUTORIAL");
    shared.SetLanguage(before);
}

TEST_F(LocalizationTest, TheChosenLanguageIsRememberedInTheStore) {
    auto store = Store::OpenInMemory();
    localization_.AttachStore(store.get());
    EXPECT_EQ(localization_.CurrentLanguage(), "English") << "nothing stored yet";
    localization_.SetLanguage("Vietnamese");
    // SetLanguage writes to the attached store at once, with no separate save.
    EXPECT_EQ(store->GetString(Localization::LANGUAGE_KEY, ""), "Vietnamese");

    // A second object on the same store stands for the next start of the game.
    Localization nextRun;
    nextRun.AttachStore(store.get());
    EXPECT_EQ(nextRun.CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(nextRun.Translate("Loading"), "Đang tải");
}

// A first launch speaks the desktop's language; a language the player chose wins over it.
TEST_F(LocalizationTest, AFirstLaunchFollowsTheDesktopUntilThePlayerChooses) {
    // The language code at the front decides: "pt_BR" gives Portuguese, and the encoding and the
    // part after @ are ignored. C, POSIX, an empty locale and a language that is not shipped give
    // an empty name.
    const struct {
        const char* locale;
        const char* language;
    } locales[] = {{"ja_JP.UTF-8", "Japanese"},
                   {"pt_BR", "Portuguese"},
                   {"zh_TW.UTF-8", "Chinese"},
                   {"tr_TR.UTF-8@euro", "Turkish"},
                   {"ar", "Arabic"},
                   {"C.UTF-8", ""},
                   {"POSIX", ""},
                   {"fr_FR.UTF-8", ""},
                   {"", ""}};
    for (const auto& l : locales) EXPECT_EQ(Localization::LanguageOfLocale(l.locale), l.language) << l.locale;

    auto store = Store::OpenInMemory();
    // The second argument counts only while the store holds no choice. As it is not written back,
    // a later start can still follow a changed desktop language.
    localization_.AttachStore(store.get(), "Vietnamese");
    EXPECT_EQ(localization_.Translate("Loading"), "Đang tải");
    EXPECT_FALSE(store->HasKey(Localization::LANGUAGE_KEY)) << "the desktop's language is not the player's choice";
    localization_.SetLanguage("English");
    Localization nextRun;
    nextRun.AttachStore(store.get(), "Vietnamese");
    EXPECT_EQ(nextRun.CurrentLanguage(), "English") << "the player's choice is remembered over the desktop's";
    Localization unsaved;
    // A null store is allowed: the desktop's language is taken directly.
    unsaved.AttachStore(nullptr, "Vietnamese");
    EXPECT_EQ(unsaved.CurrentLanguage(), "Vietnamese") << "a game that cannot save still speaks the desktop's";
}

TEST(LocalizationDesktop, TheEnvironmentNamesTheDesktopsLanguage) {
    // The order matters twice: values below is filled in the same order, and saved is read back by
    // the same index.
    const char* const NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::vector<std::optional<std::string>> saved;
    // The optional keeps an unset variable apart from one set to empty text, so the original state
    // can be restored exactly.
    for (const char* name : NAMES)
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    const struct {
        const char *all, *messages, *lang, *list, *want;
    } cases[] = {
        {"", "", "de_DE.UTF-8", "", "German"},
        {"", "ko_KR.UTF-8", "de_DE.UTF-8", "", "Korean"},
        {"it_IT.UTF-8", "ko_KR.UTF-8", "de_DE.UTF-8", "", "Italian"},
        {"", "", "de_DE.UTF-8", "fr:es:de", "Spanish"},  // the first shipped one of the list
        {"C.UTF-8", "", "", "es", ""},                   // the list counts only outside C
        {"", "", "fr_FR.UTF-8", "", ""},
    };
    for (const auto& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang, c.list};
        for (int i = 0; i < 4; ++i) {
            // Empty text in the table means that the variable is unset, not set to nothing.
            if (*values[i])
                ::setenv(NAMES[i], values[i], 1);
            else
                ::unsetenv(NAMES[i]);
        }
        // LC_ALL beats LC_MESSAGES, which beats LANG. In the "fr:es:de" row LANG says German, but
        // the list wins: fr is not shipped, so es gives Spanish. With LC_ALL at C.UTF-8 the list
        // is ignored and the result is empty.
        EXPECT_EQ(Localization::SystemLanguage(), c.want)
            << c.all << "|" << c.messages << "|" << c.lang << "|" << c.list;
    }
    // The environment belongs to the whole process, so what the rows set would otherwise reach
    // later tests.
    for (int i = 0; i < 4; ++i) {
        if (saved[static_cast<std::size_t>(i)])
            ::setenv(NAMES[i], saved[static_cast<std::size_t>(i)]->c_str(), 1);
        else
            ::unsetenv(NAMES[i]);
    }
}

TEST(LocalizationFonts, EveryShippedLanguageHasAnInstalledFont) {
    for (auto language : Localization::LANGUAGES) {
        for (bool bold : {true, false}) {
            auto font = Localization::FontFor(language, bold);
            // This depends on the fonts of the machine running the test, so a failure here can
            // mean a missing package.
            EXPECT_TRUE(FontLibrary::Resolve(font).has_value()) << language << ": " << font << " is not installed";
        }
    }
    // Each CJK language gets its own face of the collection, found through fontconfig.
    FontLibrary fonts;
    const std::pair<const char*, const char*> faces[] = {{"Japanese", "Noto Sans CJK JP"},
                                                         {"Korean", "Noto Sans CJK KR"},
                                                         {"Chinese", "Noto Sans CJK SC"},
                                                         {"Arabic", "Noto Sans Arabic"},
                                                         {"Turkish", "DejaVu Sans"}};
    for (auto [language, family] : faces) {
        EXPECT_EQ(fonts.FamilyName(Localization::FontFor(language)), family) << language;
        EXPECT_EQ(fonts.FamilyName(Localization::FontFor(language, false)), family) << language;
        EXPECT_TRUE(Localization::HasFont(language)) << language;
    }
    EXPECT_FALSE(FontLibrary::Resolve("No Such Family Sans:weight=bold").has_value())
        << "a family that is not installed is missing, not replaced by another";
    EXPECT_EQ(Localization::FontFor("Vietnamese"), "DejaVuSans-Bold");
}
