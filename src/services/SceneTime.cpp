/*
 * Measures game time since the last scene activation by comparing the engine's activation count
 * with the one last seen, and lends that reading to VariableSystem while the instance lives.
 */
#include "services/SceneTime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "persistence/VariableSystem.h"

using namespace Beatclash::Platform;

GameObject& SceneTime::CreateIn(Scene& scene) {
    GameObject& object = scene.CreateObject("sceneTime");
    object.AddComponent<SceneTime>();
    return object;
}

float SceneTime::SinceSceneLoad() {
    if (!instance) return 0.0f;
    // A scene may have been activated since the last Update; noticing it now keeps the old scene's
    // time out of the result.
    instance->Notice();
    return static_cast<float>(Engine::Current().GetClock().Time() - instance->loadedAt_);
}

void SceneTime::Awake() {
    if (!instance.ClaimPersistent(this)) return;
    Notice();
    VariableSystem::SetSceneTimeSource([] { return SinceSceneLoad(); });
}

void SceneTime::Update() { Notice(); }

void SceneTime::Notice() {
    Engine& engine = Engine::Current();
    const std::uint64_t activation = engine.Scenes().ActivationCount();
    if (activation == activation_) return;
    activation_ = activation;
    loadedAt_ = engine.GetClock().Time();
}

void SceneTime::OnDestroy() {
    // Tested before the slot is released, so a duplicate's end does not remove the holder's
    // source.
    if (instance.Get() == this) VariableSystem::SetSceneTimeSource(nullptr);
    instance.Release(this);
}
