/*
 * Looks up interface terms in per-language tables that are loaded on first use and kept until
 * ClearCache. Translate goes from the current language to English to the term itself, and ToUpper
 * recodes UTF-8 text one character at a time. A change of language raises the revision, which
 * users of the texts compare with their own to know when to translate again.
 */
#include "platform/Localization.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>

namespace Beatclash::Platform {

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

void Localization::SetLanguage(std::string_view name) {
    // Choosing the current language again neither raises the revision nor writes to the store.
    if (name == language_) return;
    language_ = std::string(name);
    ++revision_;
    if (store_) {
        store_->SetString(LANGUAGE_KEY, language_);
        store_->Save();
    }
}

// The store is not owned and must stay alive while attached; null detaches it. A remembered
// language replaces one set before attaching.
void Localization::AttachStore(Store* store) {
    store_ = store;
    if (!store_) return;
    std::string remembered;
    // Sets the language directly, since SetLanguage would save the value just read back to the
    // store.
    if (store_->ReadString(LANGUAGE_KEY, remembered) && remembered != language_) {
        language_ = remembered;
        ++revision_;
    }
}

// An empty table is cached as well, so a missing file is not tried again for each term. References
// stay valid while other languages load, because std::map does not move its entries, but
// ClearCache ends them.
const Localization::Table& Localization::TableOf(const std::string& language) {
    if (auto it = tables_.find(language); it != tables_.end()) return it->second;
    Table table;
    const bool known = std::find(LANGUAGES.begin(), LANGUAGES.end(), language) != LANGUAGES.end();
    // Only the shipped languages have files: any other name never becomes a path.
    if (known) {
        auto document = Resources::LoadJson(std::string(FOLDER) + language + ".json");
        if (document && document->is_object()) {
            for (const auto& [term, text] : document->items()) {
                // Values that are not text are skipped, so their terms fall back as if absent.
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
    // An unlisted language skips the English fallback, which is what makes its terms read as
    // themselves.
    const bool known = std::find(LANGUAGES.begin(), LANGUAGES.end(), language_) != LANGUAGES.end();
    if (known && language_ != DEFAULT_LANGUAGE) {
        const Table& english = TableOf(std::string(DEFAULT_LANGUAGE));
        if (auto it = english.find(term); it != english.end()) return it->second;
    }
    return std::string(term);
}

// Names are matched exactly, including case; any other name gets DejaVu Sans.
std::string Localization::FontFor(std::string_view language, bool bold) {
    if (language == "Chinese" || language == "Japanese" || language == "Korean") {
        return bold ? "NotoSansCJK-Bold" : "NotoSansCJK-Regular";
    }
    if (language == "Arabic") return bold ? "NotoSansArabic-Bold" : "NotoSansArabic-Regular";
    return bold ? "DejaVuSans-Bold" : "DejaVuSans";
}

std::string Localization::TranslateUpper(std::string_view term) { return ToUpper(Translate(term)); }

namespace {

// Decodes one UTF-8 sequence at `text[i]`, advancing `i`; -1 for a broken one (one byte eaten).
long DecodeUtf8(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // in lead position matches no pattern and gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return -1;
    }
    // Keeps the lead's payload bits. For C3 A9, 0xC3 & 0x1f is 3, and the loop makes (3 << 6) |
    // 0x29 = 0xE9, an e with acute accent.
    long code = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        // Only the lead is eaten, so a byte that begins a good character is decoded again on its
        // own.
        if ((byte(i + k) & 0xc0) != 0x80) {
            ++i;
            return -1;
        }
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    i += length;
    return code;
}

// The reverse of DecodeUtf8: 0xC9 becomes C3 89. The code must not be negative, so the caller
// handles -1 first.
void EncodeUtf8(long code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

}  // namespace

std::string Localization::ToUpper(std::string_view utf8) {
    // The C library's Unicode case table, from a UTF-8 locale made once for this purpose, so
    // the process's own locale (and its "C" default) does not matter.
    static locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        long code = DecodeUtf8(utf8, i);
        if (code < 0) {
            out.append(utf8.substr(start, i - start));  // broken bytes pass through untouched
            continue;
        }
        long upper = code;
        // ASCII needs no locale, so it still gets capitals if newlocale failed and returned null;
        // other characters are then left unchanged.
        if (code < 0x80)
            upper = (code >= 'a' && code <= 'z') ? code - 32 : code;
        else if (unicode)
            upper = static_cast<long>(towupper_l(static_cast<wint_t>(code), unicode));
        EncodeUtf8(upper, out);
    }
    return out;
}

}  // namespace Beatclash::Platform
