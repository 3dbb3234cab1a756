/*
 * Remembers the game time at which the active scene's first root changed and gives the registry
 * the seconds since; the end-of-frame hook writes that time and the registry's source reads it.
 */
#include "app/SceneTime.h"

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::App {

void TrackSceneTime(Platform::Engine& engine) {
    struct Watch {
        std::uint64_t sceneMark = 0;  // the id of the active scene's first root: new objects, new scene
        double loadedAt = 0.0;
    };
    // Shared ownership, because both lambdas use the record after this function returns.
    auto watch = std::make_shared<Watch>();
    engine.AddHook(Platform::FrameHook::EndOfFrame, [&engine, watch] {
        const Platform::Scene* scene = engine.Scenes().ActiveScene();
        // 0 stands for no scene or no roots, so a change to that state also restarts the count.
        const std::uint64_t mark = scene && !scene->Roots().empty() ? scene->Roots().front()->Id() : 0;
        if (mark == watch->sceneMark) return;
        watch->sceneMark = mark;
        watch->loadedAt = engine.GetClock().Time();
    });
    VariableSystem::SetSceneTimeSource(
        [&engine, watch] { return static_cast<float>(engine.GetClock().Time() - watch->loadedAt); });
}

}  // namespace Beatclash::App
