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
#include <vector>

namespace Beatclash::Platform {

class Store;

// What the game knows of a shipped language beyond its translations.
struct LanguageInfo {
    std::string_view name;        // the file and store name ("Turkish")
    std::string_view code;        // its BCP 47 tag, for ICU's case rules and the desktop entry
    std::string_view nativeName;  // how the language calls itself, for the language list
    bool rightToLeft = false;     // written from right to left
};

inline constexpr std::array<LanguageInfo, 13> LANGUAGE_INFO = {{
    {"English", "en", "English"},
    {"Vietnamese", "vi", "Tiếng Việt"},
    {"Portuguese", "pt", "Português"},
    {"Spanish", "es", "Español"},
    {"German", "de", "Deutsch"},
    {"Italian", "it", "Italiano"},
    {"Korean", "ko", "한국어"},
    {"Russian", "ru", "Русский"},
    {"Arabic", "ar", "العربية", true},
    {"Indonesian", "id", "Bahasa Indonesia"},
    {"Chinese", "zh-Hans", "简体中文"},
    {"Turkish", "tr", "Türkçe"},
    {"Japanese", "ja", "日本語"},
}};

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
    // The same with its placeholders "{0}", "{1}"... filled in ("WEEK {0}" -> "WEEK 2"): the
    // values are shown as given, and each language puts them where its grammar wants them.
    std::string TranslateUpper(std::string_view term, const std::vector<std::string>& values);
    static std::string Fill(std::string_view text, const std::vector<std::string>& values);

    // Reads the remembered language from `store` and writes every later change there, saved
    // at once. When none is remembered (a first launch, or a store that cannot be read), the
    // language becomes `otherwise` if that is given, else the current one stays.
    void AttachStore(Store* store, std::string_view otherwise = {});

    // The shipped language a POSIX locale name asks for ("ja_JP.UTF-8" -> "Japanese",
    // "pt_BR" -> "Portuguese", "zh_TW" -> "Chinese"); empty for "C", "POSIX" and any language
    // the game does not ship.
    static std::string LanguageOfLocale(std::string_view locale);
    // The desktop's language for messages, as the environment names it (LC_ALL, then
    // LC_MESSAGES, then LANG; in a locale other than C, the first shipped language of the
    // LANGUAGE list comes before them), if the game ships it and its font is installed.
    static std::string SystemLanguage();

    // Forgets the loaded files (content reloads, tests that swap asset roots).
    void ClearCache() { tables_.clear(); }

    // A font (a name for Text::SetFont, found through fontconfig) that draws the language's
    // script: the Noto Sans CJK face of Chinese (simplified), Japanese or Korean, Noto Sans
    // Arabic for Arabic, DejaVu Sans for the Latin, Vietnamese, Turkish and Cyrillic ones.
    static std::string FontFor(std::string_view language, bool bold = true);
    // Whether that font is installed (the CJK and Arabic fonts are optional packages): the
    // language list offers a language without it greyed out.
    static bool HasFont(std::string_view language);
    std::string CurrentFont(bool bold = true) const { return FontFor(language_, bold); }

    // Capitals of UTF-8 text as the current language writes them: Turkish "i" becomes "İ",
    // German "ß" becomes "SS"; scripts without cases are left as they are. Only for what is
    // shown: store keys and name comparisons use SongKeys, which never depend on the language.
    static std::string ToUpper(std::string_view utf8);
    // The same with a given language's rules ("" or an unknown name: the shared rules).
    static std::string ToUpperIn(std::string_view utf8, std::string_view language);
    // Capitals of a name (a song, an opponent): names are no words of the shown language, so
    // they take the shared rules, and "Midnight" reads "MIDNIGHT" in Turkish as well.
    static std::string ToUpperName(std::string_view utf8) { return ToUpperIn(utf8, ""); }

    // The BCP 47 tag of a shipped language ("tr"), empty for any other name.
    static std::string_view CodeOf(std::string_view language);
    // The table row of a shipped language, nullptr for any other name.
    static const LanguageInfo* InfoOf(std::string_view language);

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
