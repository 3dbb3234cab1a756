// Builds the gameplay scene's interface over the battle: the pause button, the pause panel,
// the results screens (win with the lucky coin, lose, next song), the prompts and pop-ups,
// the loading-ads cover and the coin and heart bar, all under one canvas root
// "uiGameplayManager" that carries the manager.
#pragma once

namespace Beatclash::Platform {
class Scene;
}

namespace Beatclash::GamePlay {
class Song;
}

namespace Beatclash::UI::GamePlayUI {

class UIGameplayManager;

UIGameplayManager& BuildGameplayInterface(Platform::Scene& scene, GamePlay::Song& song);

}  // namespace Beatclash::UI::GamePlayUI
