// The seconds the battle has run, as the results report them: game time since the active
// scene was loaded, kept for the registry's CountTimePlay.
#pragma once

namespace Beatclash::Platform {
class Engine;
}

namespace Beatclash::App {

// Watches scene changes at the end of every frame and connects the registry to the count.
void TrackSceneTime(Platform::Engine& engine);

}  // namespace Beatclash::App
