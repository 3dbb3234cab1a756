// Builds the gameplay scene: the battle, its receptors and note pools, the player controller
// and the camera. What the scene plays through (audio, the game's services, the characters)
// is handed in, so the same scene runs windowed, headless and under test.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gameplay/BattleAudio.h"
#include "gameplay/BattleServices.h"

namespace Beatclash::Platform {
class Engine;
class Scene;
}

namespace Beatclash::GamePlay {

class Song;

struct BattleSceneParts {
    BattleServices* services = nullptr;
    // Makes the audio source of the given role: "music", "voices", "sound", "oops".
    std::function<std::unique_ptr<BattleAudio>(const std::string& role)> makeAudio;
    int poolSize = 24;  // copies each pool makes up front
};

Song& BuildGameplayScene(Platform::Scene& scene, Platform::Engine& engine, const BattleSceneParts& parts);

}  // namespace Beatclash::GamePlay
