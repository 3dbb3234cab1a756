// The commands main() hands over to, one file each.
#pragma once

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace Beatclash::App {

// --catalogue: prints the content catalogue as JSON; returns the exit code.
int RunCatalogueCommand(const CommandLineOptions& options);
// --skeleton: sets up the engine's first scene to show one animated character; false with
// the error logged when it cannot.
bool StartSkeletonViewer(const CommandLineOptions& options, Platform::Engine& engine);
// --play: writes the selection and loads the battle instead of the loading screen; false
// with the error logged when it cannot.
bool StartPlay(const CommandLineOptions& options, Platform::Engine& engine);

}  // namespace Beatclash::App
