// Parsing of JSON that comes from outside the program (settings, scripts, replays, records,
// server answers) with a size limit and a nesting limit, so that no input can exhaust the
// memory or the stack of whatever walks the document afterwards.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Beatclash::Platform {

struct JsonLimits {
    std::size_t maxBytes = 4u << 20;
    int maxDepth = 64;  // arrays and objects inside each other
};

// The deepest nesting of arrays and objects in `text`, counted outside strings. The scan
// stops as soon as it passes `stopAbove`, so a hostile text costs no more than its length.
int JsonNestingDepth(std::string_view text, int stopAbove);

// The parsed document, or nothing with `error` set to a short reason. The reason never
// quotes the text, which may hold access keys.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonLimits& limits,
                                               std::string* error = nullptr);
std::optional<nlohmann::ordered_json> ParseBoundedOrderedJson(std::string_view text, const JsonLimits& limits,
                                                              std::string* error = nullptr);

}  // namespace Beatclash::Platform
