// Builds the gameplay scene: the stage with its background and characters, the battle with
// its receptors, note pools, rating pop-ups and sparks, the player controller, the three
// cameras and the heads-up display. What the scene plays through (audio, the game's
// services) is handed in, so the same scene runs windowed, headless and under test.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gameplay/BattleAudio.h"
#include "gameplay/BattleServices.h"

namespace Beatclash::Platform {
class Engine;
class Scene;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {

class Song;

struct BattleSceneParts {
    BattleServices* services = nullptr;
    // Makes the audio source of the given role: "music", "voices", "sound", "oops".
    std::function<std::unique_ptr<BattleAudio>(const std::string& role)> makeAudio;
    int poolSize = 24;  // copies each pool makes up front
    // The characters' skeletons (none: the stage has no player or background character).
    std::string boySkeleton = "boy";
    std::string girlSkeleton = "girl";
};

// The scene's cameras frame the world so: the stage around the origin at half-height 5, the
// note field with its receptor row near the lower edge (notes 8 units up are off screen).
constexpr float STAGE_VIEW_HALF_HEIGHT = 5.0f;
constexpr float NOTE_FIELD_VIEW_HALF_HEIGHT = 5.0f;
constexpr float NOTE_FIELD_CENTRE_ABOVE_RECEPTORS = 3.0f;

Song& BuildGameplayScene(Platform::Scene& scene, Platform::Engine& engine, const BattleSceneParts& parts);

}  // namespace Beatclash::GamePlay
