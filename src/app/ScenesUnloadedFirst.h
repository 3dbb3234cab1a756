// Unloads every scene of the engine when it goes out of scope. main() declares it after the
// services the scenes use, so that at exit the scenes go before those services do.
#pragma once

#include "engine/core/Engine.h"

namespace Beatclash::App {

class ScenesUnloadedFirst {
 public:
    explicit ScenesUnloadedFirst(Platform::Engine& engine) : engine_(engine) {}
    ~ScenesUnloadedFirst() { engine_.Scenes().UnloadAll(); }
    ScenesUnloadedFirst(const ScenesUnloadedFirst&) = delete;
    ScenesUnloadedFirst& operator=(const ScenesUnloadedFirst&) = delete;

 private:
    Platform::Engine& engine_;
};

}  // namespace Beatclash::App
