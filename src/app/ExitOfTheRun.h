// The exit code a run ends with once the engine has stopped: the frame log must have been
// written whole, and a run stopped by a signal says so.
#pragma once

namespace Beatclash::Platform {
class FrameLog;
}

namespace Beatclash::App {

struct CommandLineOptions;

// `engineExit` is what the engine's loop returned; `frameLog` may be null.
int ExitOfTheRun(int engineExit, Platform::FrameLog* frameLog, const CommandLineOptions& options);

}  // namespace Beatclash::App
