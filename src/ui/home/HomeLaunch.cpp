/*
 * Answers whether a heart is left and launches the gameplay scene. StartBattle does not check the
 * balance itself, so a caller that charges a heart should ask HasHeartToPlay first.
 */
#include "ui/home/HomeLaunch.h"

#include <cstdint>

#include "ads/MrecManager.h"
#include "base/Log.h"
#include "data/NameScene.h"
#include "economy/SaturatingMath.h"
#include "engine/core/Engine.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::UI::HomeUI {

bool HasHeartToPlay() { return VariableSystem::StoreHeart() > 0; }

void StartBattle(bool costsHeart) {
    if (costsHeart) {
        // Adding in 64 bits before clamping keeps the level counter at its maximum instead of
        // overflowing.
        VariableSystem::LevelCurrent(SaturateToInt32(static_cast<std::int64_t>(VariableSystem::LevelCurrent()) + 1));
        VariableSystem::StoreHeart(SaturatingSubtract(VariableSystem::StoreHeart(), 1));
    }
    // Leaving the scene takes the medium rectangle down first.
    if (MrecManager* mrec = MrecManager::instance.Get()) mrec->ClearMrec();
    Platform::LogInfo("home: starting the battle of '" + VariableSystem::NameSong() + "'" +
                      (costsHeart ? "" : " (a trial, no heart taken)"));
    Platform::Engine::Current().Scenes().LoadScene(Data::NameScene::SceneGameplay);
}

}  // namespace Beatclash::UI::HomeUI
