// Builds the home scene: the hub and its coin-and-heart bar, the free-mode and story lists,
// the heart and no-network pop-ups and the countdown panel, all under one canvas "canvas"
// in drawing order, with the manager "uiHomeManager" holding them. The feature panels and the
// developer panel are built by their own builders through the hooks of HomeSceneParts.
#pragma once

#include <functional>

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class UIHomeManager;

struct HomeSceneParts {
    // Builds the hub's feature panels under the canvas (above the lists, below the bar and
    // the pop-ups) and hands them to the manager.
    std::function<void(Platform::GameObject& canvas, UIHomeManager& manager)> buildFeaturePanels;
    // Builds the developer panel on top of everything and hands it to the manager.
    std::function<void(Platform::GameObject& canvas, UIHomeManager& manager)> buildDeveloperPanel;
};

UIHomeManager& BuildSceneHome(Platform::Scene& scene, const HomeSceneParts& parts = {});

}  // namespace Beatclash::UI::HomeUI
