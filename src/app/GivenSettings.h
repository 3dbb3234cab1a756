// The run's settings: the file named by --settings, else the data folder's settings.json.
#pragma once

#include <optional>

namespace Beatclash::App {

struct CommandLineOptions;

// Makes them the current settings. A named file that cannot be read (missing, a FIFO, not
// JSON) stops the run with exit 2 and the reason; the data folder's own file keeps its rule
// of defaults and a logged notice.
std::optional<int> LoadSettingsOfTheRun(const CommandLineOptions& options);

}  // namespace Beatclash::App
