#include "app/SceneWiring.h"

#include "app/BattleScene.h"
#include "app/HomeScene.h"
#include "data/NameScene.h"
#include "ui/home/SceneBeginBuilder.h"

namespace Beatclash::App {

using Data::NameScene;
using Platform::Scene;

// Each scene's builder lives with the screens it builds; this file only says which builder
// makes which scene. Until a scene's screens exist its builder leaves it empty.
void RegisterScenes(Platform::SceneManager& scenes, const CommandLineOptions& /*options*/) {
    scenes.RegisterScene(NameScene::SceneBegin, "SceneBegin", UI::HomeUI::BuildSceneBegin);
    scenes.RegisterScene(NameScene::SceneGameplay, "SceneGameplay", BuildGameplaySceneOfTheGame);
    scenes.RegisterScene(NameScene::SceneHome, "SceneHome", BuildHomeSceneOfTheGame);
}

}  // namespace Beatclash::App
