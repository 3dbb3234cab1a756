#include "app/HomeScene.h"

#include "devtools/PanelHack.h"
#include "ui/home/HomePanelsBuilder.h"
#include "ui/home/SceneHomeBuilder.h"
#include "ui/home/UIHomeManager.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "platform/Scene.h"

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
    // The not-enough pop-up is the one the battle's screens show too, here over every panel.
    if (Platform::GameObject* canvas = scene.Find("Canvas")) {
        UI::PopupNotEnough& popup = UI::BuildPopupNotEnough(*canvas, [&manager] { manager.ShowPopupGetHeart(); });
        manager.showPopupNotEnough = [&popup](int type, StoreCoin* coins, Platform::RectTransform* spawnFrom) {
            popup.ShowPopup(static_cast<UI::TypeNotEnough>(type), coins, spawnFrom);
        };
    }
}

}  // namespace Beatclash::App
