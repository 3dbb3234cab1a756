// --screenshot FILE --at SECONDS: saves the frame drawn at that game time and ends the run
// (exit 0 when written, 1 when not).
#pragma once

#include <filesystem>

#include "engine/core/Engine.h"

namespace Beatclash::App {

void ScheduleScreenshotAndQuit(Platform::Engine& engine, std::filesystem::path file, double atGameSeconds);

}  // namespace Beatclash::App
