/*
 * Both scene loads follow one order: clear the advertisement, restore the clock's speed, then ask
 * the scene manager for the scene, so a paused battle never hands a stopped clock to the next
 * scene.
 */
#include "ui/gameplay/GameplayNavigation.h"

#include "ads/MrecManager.h"
#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace Beatclash::UI::GamePlayUI {

// Anything other than StoryMode comes out as "FreeMode".
std::string ModeName(Data::NameMode mode) { return mode == Data::NameMode::StoryMode ? "StoryMode" : "FreeMode"; }

void ClearMrec() {
    if (MrecManager* mrec = MrecManager::instance.Get()) mrec->ClearMrec();
}

void LoadSceneHome() {
    ClearMrec();
    Platform::Engine& engine = Platform::Engine::Current();
    engine.GetClock().SetTimeScale(1.0f);
    engine.Scenes().LoadScene(Data::NameScene::SceneHome);
}

void ReloadGameplay() {
    ClearMrec();
    Platform::Engine& engine = Platform::Engine::Current();
    engine.GetClock().SetTimeScale(1.0f);
    engine.Scenes().LoadScene(Data::NameScene::SceneGameplay);
}

}  // namespace Beatclash::UI::GamePlayUI
