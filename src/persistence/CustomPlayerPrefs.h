// Typed access to the key-value store: the store's integers, floats and texts, plus
// booleans (1/0), doubles ("G17" text), date-times (the packed 64-bit value as text) and
// whole objects (JSON text, empty for a missing object).
//
// The operations work on the store attached with AttachStore(); the application attaches
// the one it opened in the data directory. Until then a store in memory stands in, so
// nothing that runs early can crash or write to a file it was not given.
#pragma once

#include "base/BoundedJson.h"
#include "base/DateTime.h"
#include "platform/Store.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CustomPlayerPrefs {
 public:
    static constexpr std::string_view DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr std::string_view DEFAULT_STRING = "";
    static constexpr Beatclash::Platform::DateTime DEFAULT_DATE_TIME = Beatclash::Platform::DateTime::MinValue();
    static constexpr int DEFAULT_INT_VALUE = 0;
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

    CustomPlayerPrefs() = delete;

    // The store every operation uses from now on; it must outlive its use here.
    static void AttachStore(Beatclash::Platform::Store& store);
    // Back to the stand-in store in memory.
    static void DetachStore();
    static Beatclash::Platform::Store& CurrentStore();

    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    static void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    static void SetDateTime(std::string_view key, Beatclash::Platform::DateTime value, bool isSaveImmediately = false);

    // True only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static int GetInt(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Empty, missing or unparsable text gives the default.
    static double GetDouble(std::string_view key);
    static double GetDouble(std::string_view key, double defaultValue);
    // Empty or missing text, or text that is not a packed date-time, gives the default.
    static Beatclash::Platform::DateTime GetDateTime(std::string_view key);
    static Beatclash::Platform::DateTime GetDateTime(std::string_view key, Beatclash::Platform::DateTime defaultValue);

    // Any type nlohmann-json can serialise (to_json/from_json by field names).
    template <typename T>
    static void SetObjectValue(std::string_view key, const T& value, bool saveImmediately = false) {
        SetString(key, nlohmann::json(value).dump(), saveImmediately);
    }
    // A missing object is stored as empty text.
    template <typename T>
    static void SetObjectValue(std::string_view key, const std::optional<T>& value, bool saveImmediately = false) {
        if (value) {
            SetObjectValue(key, *value, saveImmediately);
        } else {
            SetString(key, DEFAULT_STRING, saveImmediately);
        }
    }
    // No object for empty or missing text; also none for text that is not the object's
    // JSON, so callers substitute their own defaults either way.
    static constexpr std::size_t MAX_OBJECT_BYTES = 1u << 20;
    static constexpr int MAX_OBJECT_DEPTH = 32;

    template <typename T>
    static std::optional<T> GetObjectValue(std::string_view key) {
        const std::string text = GetString(key);
        if (text.empty()) return std::nullopt;
        // Stored objects are small; one edited into something huge or deep is not read.
        if (text.size() > MAX_OBJECT_BYTES ||
            Beatclash::Platform::JsonNestingDepth(text, MAX_OBJECT_DEPTH) > MAX_OBJECT_DEPTH) {
            ReportUnreadableObject(key, "too large or nested too deep");
            return std::nullopt;
        }
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& error) {
            ReportUnreadableObject(key, error.what());
            return std::nullopt;
        }
    }

    static bool HasKey(std::string_view key);
    // Both leave the store flushed.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // The "G17" text of a double, and its reverse (nothing for text that is not a number).
    static std::string FormatDouble(double value);
    static std::optional<double> ParseDouble(std::string_view text);

 private:
    static void ReportUnreadableObject(std::string_view key, std::string_view error);
};
