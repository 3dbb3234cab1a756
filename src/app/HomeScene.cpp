#include "app/HomeScene.h"

#include "devtools/PanelHack.h"
#include "ui/home/HomePanelsBuilder.h"
#include "ui/home/OptionsScreens.h"
#include "ui/home/SceneHomeBuilder.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::App {

void BuildHomeSceneOfTheGame(Platform::Scene& scene) {
    UI::HomeUI::HomeSceneParts parts;
    parts.buildFeaturePanels = [](Platform::GameObject& canvas, UI::HomeUI::UIHomeManager& manager) {
        UI::HomeUI::BuildHomePanels(canvas, manager);
    };
    parts.buildDeveloperPanel = [](Platform::GameObject& canvas, UI::HomeUI::UIHomeManager& manager) {
        DevTools::BuildPanelHack(canvas, manager);
    };
    UI::HomeUI::UIHomeManager& manager = UI::HomeUI::BuildSceneHome(scene, parts);
    UI::HomeUI::AddOptionsScreensToHome(scene, manager.panelSetting);
}

}  // namespace Beatclash::App
