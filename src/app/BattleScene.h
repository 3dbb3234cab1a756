// The gameplay scene as the running game builds it: the battle scene on the engine's audio,
// the keyboard and gamepad (or a replay) on the lanes, and the pause key's hook. The normal
// flow and --play share it.
#pragma once

#include <optional>

#include "gameplay/Replay.h"

namespace Beatclash::Platform {
class Engine;
class Scene;
}

namespace Beatclash::GamePlay {
class BattleServices;
class EngineBattleAudio;
class Song;
}

namespace Beatclash::App {

struct BattleSceneOptions {
    const std::optional<GamePlay::Replay>* replay = nullptr;  // lane presses instead of the keyboard
    GamePlay::EngineBattleAudio** music = nullptr;           // receives the song's audio source
};

GamePlay::Song& BuildBattleScene(Platform::Scene& scene, Platform::Engine& engine, GamePlay::BattleServices& services,
                                 const BattleSceneOptions& options = {});

// The normal flow's builder of SceneGameplay: the selection the menus wrote, and back to the
// home scene once the battle has reached its hand-off.
void BuildGameplaySceneOfTheGame(Platform::Scene& scene);

}  // namespace Beatclash::App
