// The battle's running time the results report: game seconds since the active scene loaded,
// starting again with each load.
#include <gtest/gtest.h>

#include <memory>

#include "app/SceneTime.h"
#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

namespace {

using namespace Beatclash;

TEST(SceneTime, CountTimePlayIsTheGameTimeSinceTheSceneLoaded) {
    auto store = Platform::Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    {
        // The inner scope destroys the engine before the store is detached, so the engine never
        // outlives the store.
        Platform::Engine engine;
        App::TrackSceneTime(engine);
        auto build = [](Platform::Scene& scene) { scene.CreateObject("Root"); };
        engine.Scenes().RegisterScene(Data::NameScene::SceneHome, "SceneHome", build);
        engine.Scenes().RegisterScene(Data::NameScene::SceneGameplay, "SceneGameplay", build);
        engine.Scenes().LoadScene(Data::NameScene::SceneHome);
        for (int frame = 0; frame < 120; ++frame) engine.RunFrame();
        // The frame that loads the scene counts as time zero, so 120 frames at 60 a second give
        // 119/60, about 1.98 seconds, and the 31 below give 30/60. The tolerance is just over one
        // frame.
        EXPECT_NEAR(VariableSystem::CountTimePlay(), 119.0f / 60.0f, 0.02f);
        engine.Scenes().LoadScene(Data::NameScene::SceneGameplay);
        for (int frame = 0; frame < 31; ++frame) engine.RunFrame();
        EXPECT_NEAR(VariableSystem::CountTimePlay(), 0.5f, 0.02f) << "a new scene starts the count again";
        engine.Scenes().ReloadScene();
        engine.RunFrame();
        EXPECT_NEAR(VariableSystem::CountTimePlay(), 0.0f, 0.02f) << "so does a reload";
    }
    // The time source is static state that outlives this test; clearing it keeps later tests in
    // the process from reading the time of an engine already destroyed.
    VariableSystem::SetSceneTimeSource(nullptr);
    CustomPlayerPrefs::DetachStore();
}

}  // namespace
