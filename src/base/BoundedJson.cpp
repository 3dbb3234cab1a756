/*
 * Measures the raw text before the JSON library sees it, so one that is too large or too deeply
 * nested is turned away unparsed. Both public parsers share one template and differ only in the
 * document type: the ordered one keeps object members in the order of the text.
 */
#include "base/BoundedJson.h"

namespace Beatclash::Platform {

int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers exactly one character, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // Only a new maximum is compared with the limit: with stopAbove 2, [[[ returns 3
                // at its third bracket.
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                // Held at zero so that stray closers cannot hide later nesting: ]][[ still gives
                // 2.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

namespace {

// Checks the limits before parsing; the message is empty when the text may be parsed.
std::string LimitProblem(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    }
    if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    }
    return {};
}

template <class BasicJson>
std::optional<BasicJson> Parse(std::string_view text, const JsonLimits& limits, std::string* error) {
    if (std::string problem = LimitProblem(text, limits); !problem.empty()) {
        if (error) *error = std::move(problem);
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    BasicJson document = BasicJson::parse(text, nullptr, false);
    if (document.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonLimits& limits, std::string* error) {
    return Parse<nlohmann::json>(text, limits, error);
}

std::optional<nlohmann::ordered_json> ParseBoundedOrderedJson(std::string_view text, const JsonLimits& limits,
                                                              std::string* error) {
    return Parse<nlohmann::ordered_json>(text, limits, error);
}

}  // namespace Beatclash::Platform
