/*
 * Assembles the home scene from builders that do not know each other. The feature and developer
 * panels go in as callbacks to the scene builder, and the pop-up and options screens are added to
 * the finished scene through its manager.
 */
#include "app/HomeScene.h"

#include "app/RateInApp.h"
#include "devtools/PanelHack.h"
#include "engine/core/Scene.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "ui/home/HomePanelsBuilder.h"
#include "ui/home/OptionsScreens.h"
#include "ui/home/PanelRate.h"
#include "ui/home/SceneHomeBuilder.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::App {

void BuildHomeSceneOfTheGame(Platform::Scene& scene) {
    UI::HomeUI::HomeSceneParts parts;
    parts.buildFeaturePanels = [](Platform::GameObject& canvas, UI::HomeUI::UIHomeManager& manager) {
        UI::HomeUI::BuildHomePanels(canvas, manager);
        // Must follow BuildHomePanels, and the cast relies on panelRate holding a PanelRate.
        WireRateInApp(*static_cast<UI::HomeUI::PanelRate*>(manager.panelRate));
    };
    parts.buildDeveloperPanel = [](Platform::GameObject& canvas, UI::HomeUI::UIHomeManager& manager) {
        DevTools::BuildPanelHack(canvas, manager);
    };
    UI::HomeUI::UIHomeManager& manager = UI::HomeUI::BuildSceneHome(scene, parts);
    // The not-enough pop-up is the one the battle's screens show too, here over every panel.
    if (Platform::GameObject* canvas = scene.Find("canvas")) {
        // The two lambdas tie pop-up and manager together by reference, so each must live as long
        // as the other can call it.
        UI::PopupNotEnough& popup = UI::BuildPopupNotEnough(*canvas, [&manager] { manager.ShowPopupGetHeart(); });
        manager.showPopupNotEnough = [&popup](int type, StoreCoin* coins, Platform::RectTransform* spawnFrom) {
            popup.ShowPopup(static_cast<UI::TypeNotEnough>(type), coins, spawnFrom);
        };
    }
    UI::HomeUI::AddOptionsScreensToHome(scene, manager.panelSetting);
}

}  // namespace Beatclash::App
