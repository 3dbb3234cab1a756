// Typed records to and from JSON by their field names. A record declares its fields once:
//
//   struct VolumeProperties { float music = 100; float sfx = 100; };
//   BEATCLASH_JSON_RECORD(VolumeProperties, music, sfx)
//
// Writing keeps the fields' declared order (with nlohmann::ordered_json, which RecordToText
// uses). Reading is forgiving where stored or received records drift: a missing or null member
// keeps the default of a newly constructed record, an unknown member is ignored. A member of the
// wrong kind (text where a number belongs) fails the whole read, which the helpers below turn
// into an empty result and one logged line instead of an exception.
#pragma once

#include "base/BoundedJson.h"
#include "base/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Beatclash::Platform::JsonRecordDetail {

// A float goes out as the shortest text that reads back as the same float ("0.1", not the
// double nearest to it, "0.10000000149011612"), so stored records stay readable.
template <class T>
auto ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        char text[32];
        auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
        if (error != std::errc{}) return static_cast<double>(value);
        *end = '\0';
        return std::strtod(text, nullptr);
    } else {
        return value;
    }
}

template <class BasicJson, class T>
void ReadMember(const BasicJson& json, const char* name, T& field, const T& fallback) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null())
        field = fallback;
    else
        it->get_to(field);
}

}  // namespace Beatclash::Platform::JsonRecordDetail

#define BEATCLASH_JSON_RECORD_TO(field) \
    json[#field] = ::Beatclash::Platform::JsonRecordDetail::ToJsonValue(record.field);
#define BEATCLASH_JSON_RECORD_FROM(field) \
    ::Beatclash::Platform::JsonRecordDetail::ReadMember(json, #field, record.field, defaults.field);

// Defines to_json and from_json for `Type` (in the record's own namespace, so that the
// serializer finds them). Lists, optionals and nested records work as members.
#define BEATCLASH_JSON_RECORD(Type, ...)                                                                      \
    template <class BasicJson, std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>  \
    inline void to_json(BasicJson& json, const Type& record) {                                                \
        json = BasicJson::object();                                                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BEATCLASH_JSON_RECORD_TO, __VA_ARGS__))                      \
    }                                                                                                         \
    template <class BasicJson, std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>  \
    inline void from_json(const BasicJson& json, Type& record) {                                              \
        if (!json.is_object()) {                                                                              \
            throw BasicJson::other_error::create(501, std::string("expected an object for ") + #Type, &json); \
        }                                                                                                     \
        const Type defaults{};                                                                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BEATCLASH_JSON_RECORD_FROM, __VA_ARGS__))                    \
    }

namespace Beatclash::Platform {

// The record read from a parsed document; empty (and logged, naming `what`) on a wrong kind.
template <class T, class BasicJson>
std::optional<T> RecordFromJson(const BasicJson& json, std::string_view what = "record") {
    try {
        return json.template get<T>();
    } catch (const nlohmann::json::exception& error) {
        LogWarning("Cannot read " + std::string(what) + ": " + error.what());
        return std::nullopt;
    }
}

// The record read from JSON text; empty (and logged) when the text is not JSON or does not fit.
template <class T>
std::optional<T> ParseRecord(std::string_view text, std::string_view what = "record") {
    // Records are small and flat; anything larger or deeper is not one of ours.
    std::string error;
    auto json = ParseBoundedOrderedJson(text, {.maxBytes = 1u << 20, .maxDepth = 32}, &error);
    if (!json) {
        LogWarning("Cannot read " + std::string(what) + ": " + error);
        return std::nullopt;
    }
    return RecordFromJson<T>(*json, what);
}

// Compact one-line JSON with the members in their declared order. Text that is not valid
// UTF-8 is written with replacement characters rather than failing the write.
template <class T>
std::string RecordToText(const T& record, int indent = -1) {
    nlohmann::ordered_json json = record;
    return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Beatclash::Platform
