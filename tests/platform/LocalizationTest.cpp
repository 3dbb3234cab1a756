/*
 * Checks how terms are translated, upper-cased and matched to fonts, and how the chosen language
 * is kept. The fixture points the asset roots at a small set of translation files, and a
 * Localization looks a term up in the current language, then in English, and finally returns the
 * term itself. With a Store attached, SetLanguage also writes the choice there, and a later
 * AttachStore picks it up. The font test stands apart from the fixture and depends on the fonts of
 * the machine.
 */
#include "platform/Localization.h"

#include "platform/AssetRoots.h"
#include "platform/FontLibrary.h"
#include "platform/Resources.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

using namespace Beatclash::Platform;

namespace {

// The fixture's translations: English and Vietnamese, and a German file that is no object.
class LocalizationTest : public ::testing::Test {
 protected:
    // Asset roots and the resource cache are shared by the whole process. The cache is cleared
    // after the switch so that files loaded from the earlier roots are not served in place of the
    // fixture's.
    void SetUp() override {
        saved_ = AssetRootList();
        SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "tests/platform/fixtures/i18n"});
        Resources::ClearCache();
    }
    // Puts the roots back and drops the fixture's files, so that later tests do not see them.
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
    // One object goes through all the cases, so terms of the previous language must not linger
    // after a switch. A name that is not a language of the game skips the English step too:
    // "../i18n/English" leaves "Eazy" as it is, although it resembles a path to the English file.
    for (auto [language, term, want] : cases) {
        localization_.SetLanguage(language);
        EXPECT_EQ(localization_.Translate(term), want) << language << " / " << term;
    }
    // The last case chose the empty name, and it is reported back as it was set.
    EXPECT_EQ(localization_.CurrentLanguage(), "");
}

TEST_F(LocalizationTest, UpperCaseCoversTheShippedScripts) {
    localization_.SetLanguage("Vietnamese");
    // The lookup comes first and the upper-casing second: the term "LANGUAGE" is found as written,
    // and its translation is then raised.
    EXPECT_EQ(localization_.TranslateUpper("LANGUAGE"), "NGÔN NGỮ");
    EXPECT_EQ(localization_.TranslateUpper("Loading"), "ĐANG TẢI");
    struct Case {
        const char* text;
        const char* upper;
    };
    // The ß stays because it has no single-letter capital in common use, Japanese and Arabic have
    // no case, and a byte that is not valid UTF-8 passes through unchanged.
    const Case cases[] = {{"coins x2", "COINS X2"},
                          {"привет", "ПРИВЕТ"},
                          {"ação", "AÇÃO"},
                          {"größe", "GRÖßE"},
                          {"日本語", "日本語"},
                          {"مرحبا", "مرحبا"},
                          {"a\xff"
                           "b",
                           "A\xff"
                           "B"}};
    for (auto [text, upper] : cases) EXPECT_EQ(Localization::ToUpper(text), upper) << text;
}

TEST_F(LocalizationTest, TheChosenLanguageIsRememberedInTheStore) {
    auto store = Store::OpenInMemory();
    localization_.AttachStore(store.get());
    EXPECT_EQ(localization_.CurrentLanguage(), "English") << "nothing stored yet";
    localization_.SetLanguage("Vietnamese");
    EXPECT_EQ(store->GetString(Localization::LANGUAGE_KEY, ""), "Vietnamese");

    // A second object on the same store stands for the next start of the game: it takes its
    // language from AttachStore, without a call to SetLanguage.
    Localization nextRun;
    nextRun.AttachStore(store.get());
    EXPECT_EQ(nextRun.CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(nextRun.Translate("Loading"), "Đang tải");
}

TEST(LocalizationFonts, EveryShippedLanguageHasAnInstalledFont) {
    for (auto language : Localization::LANGUAGES) {
        for (bool bold : {true, false}) {
            auto font = Localization::FontFor(language, bold);
            EXPECT_TRUE(FontLibrary::Resolve(font).has_value()) << language << ": " << font << " is not installed";
        }
    }
    // Leaving out the second argument asks for the bold font.
    EXPECT_EQ(Localization::FontFor("Japanese"), "NotoSansCJK-Bold");
    EXPECT_EQ(Localization::FontFor("Vietnamese"), "DejaVuSans-Bold");
}
