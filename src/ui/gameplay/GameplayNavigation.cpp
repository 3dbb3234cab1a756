#include "ui/gameplay/GameplayNavigation.h"

#include "platform/Engine.h"
#include "data/NameScene.h"
#include "platform/SceneManager.h"

namespace Beatclash::UI::GamePlayUI {

std::string ModeName(Data::NameMode mode) { return mode == Data::NameMode::StoryMode ? "StoryMode" : "FreeMode"; }

void LoadSceneHome() {
    Platform::Engine& engine = Platform::Engine::Current();
    engine.GetClock().SetTimeScale(1.0f);
    engine.Scenes().LoadScene(Data::NameScene::SceneHome);
}

void ReloadGameplay() {
    Platform::Engine& engine = Platform::Engine::Current();
    engine.GetClock().SetTimeScale(1.0f);
    engine.Scenes().LoadScene(Data::NameScene::SceneGameplay);
}

}  // namespace Beatclash::UI::GamePlayUI
