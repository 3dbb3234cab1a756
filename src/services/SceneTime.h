// The seconds of game time since the current scene was loaded, which the battle reports as
// its play time with the win and lose events. A persistent object notices each scene load.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <cstdint>

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

class SceneTime : public Beatclash::Platform::CloneableComponent<SceneTime> {
 public:
    static inline Beatclash::Platform::SingletonSlot<SceneTime> instance;

    // The object "sceneTime" as a root of `scene` (kept across scene loads); it also becomes
    // the registry's source of the play time.
    static Beatclash::Platform::GameObject& CreateIn(Beatclash::Platform::Scene& scene);
    // Seconds since the active scene was loaded; 0 without an instance.
    static float SinceSceneLoad();

    SceneTime() = default;
    SceneTime(const SceneTime& other) = default;

    // First in the frame, so the scene's own objects already see the new time.
    int UpdateOrder() const override { return -1000; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

 private:
    void Notice();
    std::uint64_t activation_ = 0;
    double loadedAt_ = 0.0;
};
