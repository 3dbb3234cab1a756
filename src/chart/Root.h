// The top level of a chart file, read from and written to its JSON text. Reading keeps
// only the keys named here (others are skipped); writing gives one compact line with the
// keys in a fixed order.
#pragma once

#include "chart/Note.h"
#include "chart/Song.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Json {

struct Root {
    // The longest chart text read: hours of dense notes fit, a runaway file does not.
    static constexpr std::size_t MAX_BYTES = 32u << 20;

    std::shared_ptr<Song> song;  // null when the chart has none
    std::int32_t bpm = 0;
    std::int32_t sections = 0;
    std::optional<std::vector<std::shared_ptr<Note>>> notes;

    // Throws ChartError with the reader's message for text that is not a chart.
    static Root Parse(std::string_view chartText);
    std::string ToText() const;
};

}  // namespace Beatclash::Json
