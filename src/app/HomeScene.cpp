/*
 * Assembles the home scene from builders that live elsewhere. Two callbacks go to the scene
 * builder, one for the feature panels with the rating action and one for the developer panel. The
 * manager it returns is then linked with the not-enough pop-up in both directions, and the options
 * screens are added last, from the manager's settings panel.
 */
#include "app/HomeScene.h"

#include "ads/CC_Interface.h"
#include "devtools/PanelHack.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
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
        // The top star opens the store's page, only when one is set: the default names none.
        static_cast<UI::HomeUI::PanelRate*>(manager.panelRate)->rateInApp = [] {
            // Read at each call, so a store page set after the scene was built still counts. With
            // a page set but no current CC_Interface, nothing happens and nothing is logged.
            if (Platform::Settings::Current().String(CC_Interface::STORE_URL_SETTING).empty()) {
                Platform::LogInfo("Rating: no store page is set, nothing to open");
            } else if (CC_Interface::current) {
                CC_Interface::current->RateInApp();
            }
        };
    };
    parts.buildDeveloperPanel = [](Platform::GameObject& canvas, UI::HomeUI::UIHomeManager& manager) {
        DevTools::BuildPanelHack(canvas, manager);
    };
    UI::HomeUI::UIHomeManager& manager = UI::HomeUI::BuildSceneHome(scene, parts);
    // The not-enough pop-up is the one the battle's screens show too, here over every panel.
    if (Platform::GameObject* canvas = scene.Find("Canvas")) {
        UI::PopupNotEnough& popup = UI::BuildPopupNotEnough(*canvas, [&manager] { manager.ShowPopupGetHeart(); });
        // Both callbacks hold references, so the manager and the pop-up must outlive each other's
        // calls. The type arrives as a plain int and is cast unchecked, so callers must pass a
        // TypeNotEnough value.
        manager.showPopupNotEnough = [&popup](int type, StoreCoin* coins, Platform::RectTransform* spawnFrom) {
            popup.ShowPopup(static_cast<UI::TypeNotEnough>(type), coins, spawnFrom);
        };
    }
    UI::HomeUI::AddOptionsScreensToHome(scene, manager.panelSetting);
}

}  // namespace Beatclash::App
