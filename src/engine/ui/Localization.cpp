#include "engine/ui/Localization.h"

#include "base/Log.h"
#include "base/Utf8.h"
#include "engine/render/FontLibrary.h"
#include "engine/resources/Resources.h"
#include "platform/Store.h"

#include <nlohmann/json.hpp>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>

namespace Beatclash::Platform {

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

void Localization::SetLanguage(std::string_view name) {
    if (name == language_) return;
    language_ = std::string(name);
    ++revision_;
    if (store_) {
        store_->SetString(LANGUAGE_KEY, language_);
        store_->Save();
    }
}

void Localization::AttachStore(Store* store, std::string_view otherwise) {
    store_ = store;
    std::string remembered;
    if (!store_ || !store_->ReadString(LANGUAGE_KEY, remembered)) remembered = std::string(otherwise);
    // Only shown, not stored: the first choice the player makes is what is remembered.
    if (!remembered.empty() && remembered != language_) {
        language_ = remembered;
        ++revision_;
    }
}

std::string Localization::LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language.empty() || language == "C" || language == "POSIX") return {};
    for (const LanguageInfo& info : LANGUAGE_INFO) {
        // Tags such as "zh-Hans" name the script too; the locale names the language alone.
        if (info.code.substr(0, info.code.find('-')) == language) return std::string(info.name);
    }
    return {};
}

std::string Localization::SystemLanguage() {
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    std::string_view locale = variable("LC_ALL");
    if (locale.empty()) locale = variable("LC_MESSAGES");
    if (locale.empty()) locale = variable("LANG");
    const std::string main = LanguageOfLocale(locale);
    auto usable = [](const std::string& language) { return !language.empty() && HasFont(language); };
    // As gettext does: the LANGUAGE list counts only outside the C locale.
    if (!locale.empty() && locale != "C" && locale != "POSIX" && locale.substr(0, 2) != "C.") {
        std::string_view list = variable("LANGUAGE");
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string language = LanguageOfLocale(list.substr(0, colon));
            if (usable(language)) return language;
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    return usable(main) ? main : std::string();
}

const Localization::Table& Localization::TableOf(const std::string& language) {
    if (auto it = tables_.find(language); it != tables_.end()) return it->second;
    Table table;
    const bool known = std::find(LANGUAGES.begin(), LANGUAGES.end(), language) != LANGUAGES.end();
    // Only the shipped languages have files: any other name never becomes a path.
    if (known) {
        auto document = Resources::LoadJson(std::string(FOLDER) + language + ".json");
        if (document && document->is_object()) {
            for (const auto& [term, text] : document->items()) {
                if (text.is_string()) table.emplace(term, text.get<std::string>());
            }
        } else if (document) {
            LogWarning("Localization: " + language + " is not an object of terms");
        }
    }
    return tables_.emplace(language, std::move(table)).first->second;
}

std::string Localization::Translate(std::string_view term) {
    const Table& current = TableOf(language_);
    if (auto it = current.find(term); it != current.end()) return it->second;
    const bool known = std::find(LANGUAGES.begin(), LANGUAGES.end(), language_) != LANGUAGES.end();
    if (known && language_ != DEFAULT_LANGUAGE) {
        const Table& english = TableOf(std::string(DEFAULT_LANGUAGE));
        if (auto it = english.find(term); it != english.end()) return it->second;
    }
    return std::string(term);
}

std::string Localization::FontFor(std::string_view language, bool bold) {
    // The CJK collection holds one face per language: the same code point is drawn the way
    // each of them writes it, so Chinese must not borrow the Japanese face.
    const char* family = nullptr;
    if (language == "Japanese")
        family = "Noto Sans CJK JP";
    else if (language == "Korean")
        family = "Noto Sans CJK KR";
    else if (language == "Chinese")
        family = "Noto Sans CJK SC";
    else if (language == "Arabic")
        family = "Noto Sans Arabic";
    if (family) return std::string(family) + (bold ? ":weight=bold" : ":weight=regular");
    return bold ? "DejaVuSans-Bold" : "DejaVuSans";
}

bool Localization::HasFont(std::string_view language) { return FontLibrary::Resolve(FontFor(language)).has_value(); }

std::string Localization::TranslateUpper(std::string_view term, const std::vector<std::string>& values) {
    return Fill(TranslateUpper(term), values);
}

std::string Localization::Fill(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // "{n}" with one digit n below the number of values; anything else is kept as written.
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}' && text[at + 1] >= '0' &&
            text[at + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[at + 1] - '0');
            if (index < values.size()) {
                out += values[index];
                at += 2;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

std::string Localization::TranslateUpper(std::string_view term) { return ToUpperIn(Translate(term), language_); }

std::string_view Localization::CodeOf(std::string_view language) {
    for (const LanguageInfo& info : LANGUAGE_INFO) {
        if (info.name == language) return info.code;
    }
    return {};
}

const LanguageInfo* Localization::InfoOf(std::string_view language) {
    for (const LanguageInfo& info : LANGUAGE_INFO) {
        if (info.name == language) return &info;
    }
    return nullptr;
}

std::string Localization::ToUpper(std::string_view utf8) { return ToUpperIn(utf8, Instance().CurrentLanguage()); }

std::string Localization::ToUpperIn(std::string_view utf8, std::string_view language) {
    // ICU's full case mapping with the language's own rules: Turkish and Azeri dotted capital
    // I, German sharp s to "SS", Greek accents dropped in capitals. An unknown language gets
    // the rules every language shares ("root").
    const icu::Locale locale(std::string(CodeOf(language)).c_str());
    std::string out;
    out.reserve(utf8.size() + 8);
    // Broken bytes pass through untouched; only the valid stretches between them are mapped.
    std::size_t runStart = 0;
    auto flush = [&](std::size_t runEnd) {
        if (runEnd <= runStart) return;
        icu::UnicodeString run = icu::UnicodeString::fromUTF8(
            icu::StringPiece(utf8.data() + runStart, static_cast<int32_t>(runEnd - runStart)));
        run.toUpper(locale).toUTF8String(out);
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        if (Utf8::Decode(utf8, at) != Utf8::BROKEN) continue;
        flush(start);
        out.append(utf8.substr(start, at - start));
        runStart = at;
    }
    flush(utf8.size());
    return out;
}

}  // namespace Beatclash::Platform
