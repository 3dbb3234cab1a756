// The objects that live for the whole run of the game: the sound and music manager, the
// remote configuration holder and the refill timers of hearts and free spins.
#pragma once

#include "engine/core/Engine.h"

namespace Beatclash::App {

// Makes them in the persistent scene, before the first scene loads, so they are there in
// every scene from the loading screen on. A scene that brings its own copy later keeps
// these: the copy removes itself.
void StartRunServices(Platform::Engine& engine);
// The analytics start-up alone (battles started from the command line): the readiness check
// and the sink that carries the game's reports to the analytics services.
void StartAnalytics(Platform::Engine& engine);
// The remote configuration holder, the server transport and the cross-promotion component
// (after the store is attached: they read the stored configuration).
void StartNetServices(Platform::Engine& engine);

}  // namespace Beatclash::App
