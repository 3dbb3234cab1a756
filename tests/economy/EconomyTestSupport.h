// A headless engine at a chosen local date and time with a store in memory, for the
// economy's tests: the game "starts" by loading a scene the test builds.
#pragma once

#include "base/DateTime.h"
#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/motion/Vibration.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

#include <chrono>
#include <functional>
#include <memory>

namespace EconomyTest {

using namespace std::chrono;
using Beatclash::Platform::DateTime;
using Beatclash::Platform::LocalDateTime;

// 2024-05-01 12:00:00 local time.
inline LocalDateTime Noon() { return LocalDateTime{local_days{year{2024} / May / 1}.time_since_epoch() + hours{12}}; }

inline DateTime ToDateTime(LocalDateTime time) { return DateTime::FromLocalTime(time); }

class HeadlessGame {
 public:
    HeadlessGame() : store_(Beatclash::Platform::Store::OpenInMemory()) { CustomPlayerPrefs::AttachStore(*store_); }
    ~HeadlessGame() {
        vibration_.reset();
        engine_.reset();
        CustomPlayerPrefs::DetachStore();
        VariableSystem::SetHeartRefillMinutesSource(nullptr);
    }

    // Makes the engine at `now` and loads a scene built by `build`; after `frames` frames
    // (2: built, then started and updated once) the scene's objects are running.
    Beatclash::Platform::Engine& Start(LocalDateTime now, std::function<void(Beatclash::Platform::Scene&)> build,
                                       int frames = 2) {
        Beatclash::Platform::EngineConfig config;
        config.now = now;
        engine_ = std::make_unique<Beatclash::Platform::Engine>(config);
        vibration_ = std::make_unique<Beatclash::Platform::Vibration>(*engine_);  // as the game makes it
        engine_->Scenes().RegisterScene(Beatclash::Data::NameScene::SceneBegin, "SceneBegin", std::move(build));
        engine_->Scenes().LoadScene(Beatclash::Data::NameScene::SceneBegin);
        Frames(frames);
        return *engine_;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // Frames covering `seconds` at the engine's 60 frames a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    Beatclash::Platform::Engine& GetEngine() { return *engine_; }
    Beatclash::Platform::Store& GetStore() { return *store_; }
    Beatclash::Platform::Vibration& GetVibration() { return *vibration_; }

 private:
    std::unique_ptr<Beatclash::Platform::Store> store_;
    std::unique_ptr<Beatclash::Platform::Engine> engine_;
    std::unique_ptr<Beatclash::Platform::Vibration> vibration_;
};

}  // namespace EconomyTest
