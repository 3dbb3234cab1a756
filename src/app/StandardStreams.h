// Descriptors 0, 1 and 2 checked before the game opens anything: one that is closed would be
// taken by the next file opened (the data folder's lock, a journal), and what the game prints
// would land in it.
#pragma once

#include <optional>

namespace Beatclash::App {

struct CommandLineOptions;

// Opens /dev/null on each closed standard descriptor. Returns 1 when the run cannot do what
// it was asked (--report - with standard output closed), after saying why.
std::optional<int> CheckStandardStreams(const CommandLineOptions& options);

}  // namespace Beatclash::App
