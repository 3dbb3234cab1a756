// Fills the numbered places of a translated text ("{0} / {1}") with values, so a translation
// can put the numbers wherever its language wants them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

// "{N}" becomes the N-th value; a place with no value, or any other brace, stays as written.
inline std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (index < values.size()) {
                out += *(values.begin() + index);
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Beatclash::Platform
