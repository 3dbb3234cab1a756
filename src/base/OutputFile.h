// Writing a whole output (a report, a screenshot, a chart) to a named file, with every
// failure seen: a short write, a full disk found at close, a missing folder. A run whose
// output did not arrive must not end as if it had.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

// Writes `bytes` to `file` (created or truncated); false with `error` set to the system's
// reason when any of it could not be written and closed.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace Beatclash::Platform
