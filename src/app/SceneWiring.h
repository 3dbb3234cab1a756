// Registers the builder of every scene with the scene manager, by build position.
#pragma once

#include "app/CommandLine.h"
#include "engine/core/SceneManager.h"

namespace Beatclash::App {

void RegisterScenes(Platform::SceneManager& scenes, const CommandLineOptions& options);

}  // namespace Beatclash::App
