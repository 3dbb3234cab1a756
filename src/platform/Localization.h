// Interface texts by term, translated into the current language. Each language has one JSON
// file under the assets' i18n folder, named after it ("i18n/Vietnamese.json"), holding one
// object of term -> translation. A term the current language lacks is taken from English;
// a term nobody translates, or any term in a language with no file, reads as itself.
// The current language is remembered in the key-value store when one is attached.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class Store;

class Localization {
 public:
    // The languages of the settings panel, in its order.
    static constexpr std::array<std::string_view, 13> LANGUAGES = {
        "English", "Vietnamese", "Portuguese", "Spanish", "German",  "Italian", "Korean",
        "Russian", "Arabic",     "Indonesian", "Chinese", "Turkish", "Japanese"};
    static constexpr std::string_view FOLDER = "i18n/";
    static constexpr std::string_view DEFAULT_LANGUAGE = "English";
    // The store key of the remembered language.
    static constexpr std::string_view LANGUAGE_KEY = "Localization_CurrentLanguage";

    Localization() = default;

    // The localisation of the game (one per process).
    static Localization& Instance();

    // Any name is accepted; one without a translation file translates every term as itself.
    void SetLanguage(std::string_view name);
    const std::string& CurrentLanguage() const { return language_; }
    // Counts the changes of language, so texts can tell when to translate again.
    int Revision() const { return revision_; }

    // The term in the current language (see above for the fallbacks).
    std::string Translate(std::string_view term);
    // Translate, then in capitals, as the interface shows its texts.
    std::string TranslateUpper(std::string_view term);

    // Reads the remembered language from `store` (keeping the current one when none is
    // stored) and writes every later change there, saved at once.
    void AttachStore(Store* store);

    // Forgets the loaded files (content reloads, tests that swap asset roots).
    void ClearCache() { tables_.clear(); }

    // A font (a name for Text::SetFont, from Debian's DejaVu and Noto packages) that draws
    // the language's script: Noto Sans CJK for Chinese, Japanese and Korean, Noto Sans
    // Arabic for Arabic, DejaVu Sans for the Latin, Vietnamese, Turkish and Cyrillic ones.
    static std::string FontFor(std::string_view language, bool bold = true);
    std::string CurrentFont(bool bold = true) const { return FontFor(language_, bold); }

    // Capitals of UTF-8 text for every script the game ships (Latin with its accents, Greek,
    // Cyrillic, Vietnamese); scripts without cases are left as they are.
    static std::string ToUpper(std::string_view utf8);

 private:
    using Table = std::map<std::string, std::string, std::less<>>;
    // The language's table, loaded on first use; an empty one when it has no file.
    const Table& TableOf(const std::string& language);

    std::string language_{DEFAULT_LANGUAGE};
    int revision_ = 0;
    std::map<std::string, Table, std::less<>> tables_;
    Store* store_ = nullptr;
};

}  // namespace Beatclash::Platform
