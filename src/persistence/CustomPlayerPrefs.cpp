#include "persistence/CustomPlayerPrefs.h"

#include "base/Log.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

using Beatclash::Platform::DateTime;
using Beatclash::Platform::Store;

namespace {

// Created on the first call and kept until the program ends, so values written before a store is
// attached can be read back. They stay here: attaching a store does not carry them over.
Store& StandInStore() {
    static const std::unique_ptr<Store> store = Store::OpenInMemory();
    return *store;
}

Store* attachedStore = nullptr;

// Returns a view into the caller's text, so that text must outlive the result. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
    return text;
}

}  // namespace

void CustomPlayerPrefs::AttachStore(Store& store) { attachedStore = &store; }

void CustomPlayerPrefs::DetachStore() { attachedStore = nullptr; }

Store& CustomPlayerPrefs::CurrentStore() { return attachedStore != nullptr ? *attachedStore : StandInStore(); }

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

void CustomPlayerPrefs::SetInt(std::string_view key, int value, bool isSaveImmediately) {
    CurrentStore().SetInt(key, value);
    if (isSaveImmediately) Save();
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    CurrentStore().SetFloat(key, value);
    if (isSaveImmediately) Save();
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    CurrentStore().SetString(key, value);
    if (isSaveImmediately) Save();
}

void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, FormatDouble(value), isSaveImmediately);
}

// Kept as decimal text because the packed value needs 64 bits, more than the int that SetInt
// takes.
void CustomPlayerPrefs::SetDateTime(std::string_view key, DateTime value, bool isSaveImmediately) {
    SetString(key, std::to_string(value.ToBinary()), isSaveImmediately);
}

bool CustomPlayerPrefs::GetBool(std::string_view key) {
    return CurrentStore().GetInt(key, BOOL_FALSE_INT_VALUE) == BOOL_TRUE_INT_VALUE;
}

bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    const int fallback = defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE;
    // The default counts only when the key has no integer. A stored 2 reads as false even when
    // defaultValue is true.
    return CurrentStore().GetInt(key, fallback) == BOOL_TRUE_INT_VALUE;
}

int CustomPlayerPrefs::GetInt(std::string_view key) { return GetInt(key, DEFAULT_INT_VALUE); }

int CustomPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return CurrentStore().GetInt(key, defaultValue);
}

float CustomPlayerPrefs::GetFloat(std::string_view key) { return GetFloat(key, DEFAULT_FLOAT_VALUE); }

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return CurrentStore().GetFloat(key, defaultValue);
}

std::string CustomPlayerPrefs::GetString(std::string_view key) { return GetString(key, DEFAULT_STRING); }

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return CurrentStore().GetString(key, defaultValue);
}

double CustomPlayerPrefs::GetDouble(std::string_view key) { return GetDouble(key, DEFAULT_DOUBLE_VALUE); }

double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    return ParseDouble(text).value_or(defaultValue);
}

DateTime CustomPlayerPrefs::GetDateTime(std::string_view key) { return GetDateTime(key, DEFAULT_DATE_TIME); }

DateTime CustomPlayerPrefs::GetDateTime(std::string_view key, DateTime defaultValue) {
    const std::string text = GetString(key);
    const std::string_view number = Trim(text);
    if (number.empty()) return defaultValue;
    std::int64_t packed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), packed);
    // The whole text must be consumed: " 42 " passes after trimming, while "42x" stops at the x
    // and gives the default.
    if (error != std::errc() || end != number.data() + number.size()) return defaultValue;
    return DateTime::FromBinary(packed).value_or(defaultValue);
}

bool CustomPlayerPrefs::HasKey(std::string_view key) { return CurrentStore().HasKey(key); }

// Flushes the whole store, so earlier unsaved writes go out along with the deletion.
void CustomPlayerPrefs::DeleteKey(std::string_view key) {
    CurrentStore().DeleteKey(key);
    Save();
}

void CustomPlayerPrefs::DeleteAll() {
    CurrentStore().DeleteAll();
    Save();
}

void CustomPlayerPrefs::Save() { CurrentStore().Save(); }

std::string CustomPlayerPrefs::FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Seventeen significant digits always read back to the same double; the general form
    // switches to an exponent for very large and very small magnitudes.
    std::array<char, 32> buffer{};
    // The longest result is 24 characters, such as a negative number with 17 digits and a
    // three-digit exponent, so the buffer cannot overflow. 0.1 becomes "0.10000000000000001".
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 17);
    std::string text(buffer.data(), result.ptr);
    // to_chars writes a small exponent letter; this turns "1e+20" into "1E+20".
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::optional<double> CustomPlayerPrefs::ParseDouble(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    // from_chars accepts a leading minus but not a plus, so "+2.5" has to lose its sign first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    // A partial read such as "1.5abc" leaves end short of the text, and "1e999" reports a range
    // error; both give nothing.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan"; only the forms above name those.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void CustomPlayerPrefs::ReportUnreadableObject(std::string_view key, std::string_view error) {
    Beatclash::Platform::LogWarning("Stored object under \"" + std::string(key) +
                                    "\" cannot be read: " + std::string(error));
}
