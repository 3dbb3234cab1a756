// The game's own scenes with the windowed way of changing scenes: each is built and drawn
// ahead, before any of its objects wakes, while the scene before keeps running, and goes live
// only once the pictures it shows are made.
#include <gtest/gtest.h>

#include "app/SceneWiring.h"
#include "data/DataSong.h"
#include "data/NameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/display/Display.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

using namespace Beatclash;

TEST(ScenesDrawnAhead, EachSceneOfTheGameWaitsForItsPicturesWhileTheOneBeforeRuns) {
    auto store = Platform::Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    Platform::Engine engine(Platform::EngineConfig{true, 60, 3, std::nullopt});
    Platform::AudioSystem audio(engine);
    auto display = Platform::Display::Create(engine, {.headless = true});
    ASSERT_NE(display, nullptr);
    Platform::TextureCache& textures = display->GetRenderer().Textures();
    textures.SetBackgroundRasterising(true);
    engine.Scenes().SetActivationGate(
        [&display](const Platform::Scene& built) { return display->Drawer().PrefetchScene(built); });
    App::RegisterScenes(engine.Scenes(), App::CommandLineOptions{});

    VariableSystem::TypeMode(Data::NameMode::FreeMode);
    VariableSystem::NameSong("lanterns");
    VariableSystem::IDSong(Data::DataSong::GetIdByNameSong("lanterns"));
    VariableSystem::TypePlay(Data::TypePlay::Easy);

    auto active = [&engine] { return engine.Scenes().ActiveScene()->Name(); };
    engine.Scenes().LoadScene(Data::NameScene::SceneBegin);
    engine.RunFrame();
    ASSERT_EQ(active(), "SceneBegin") << "nothing on screen yet: no waiting";
    engine.RunFrame();  // the loading screen starts (and asks for the home scene in the background)

    for (const auto& [scene, name] : {std::pair{Data::NameScene::SceneHome, "SceneHome"},
                                      std::pair{Data::NameScene::SceneGameplay, "SceneGameplay"},
                                      std::pair{Data::NameScene::SceneHome, "SceneHome"}}) {
        const std::string before = active();
        // Held, the pictures are still to be made two frames on, however fast the machine.
        textures.HoldRasters(true);
        engine.Scenes().LoadScene(scene);
        engine.RunFrame();
        engine.RequestDraw();
        engine.RunFrame();
        EXPECT_EQ(active(), before) << name << " waits for its pictures";
        EXPECT_GT(textures.RastersInProgress(), 0) << name;
        textures.HoldRasters(false);
        textures.FinishRasters();
        engine.RunFrame();
        EXPECT_EQ(active(), name);
        // Awake, started and drawn as usual.
        engine.RequestDraw();
        engine.RunFrame();
        engine.RequestDraw();
        engine.RunFrame();
    }
    CustomPlayerPrefs::DetachStore();
}
