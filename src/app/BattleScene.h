// The gameplay scene as the running game builds it: the battle scene on the engine's audio,
// the keyboard and gamepad (or a replay) on the lanes, and the gameplay screens that pause it
// and take over at its end. The normal flow and --play share it.
#pragma once

#include <optional>

#include "gameplay/Replay.h"

namespace Beatclash::Platform {
class Engine;
class Scene;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {
class GameBattleServices;
class EngineBattleAudio;
class Song;
}  // namespace Beatclash::GamePlay

namespace Beatclash::App {

struct BattleSceneOptions {
    const std::optional<GamePlay::Replay>* replay = nullptr;  // lane presses instead of the keyboard
    GamePlay::EngineBattleAudio** music = nullptr;            // receives the song's audio source
};

// The battle and its interface; the services' hand-offs are pointed at this scene's screens.
GamePlay::Song& BuildBattleScene(Platform::Scene& scene, Platform::Engine& engine,
                                 GamePlay::GameBattleServices& services, const BattleSceneOptions& options = {});

// The normal flow's builder of SceneGameplay: the selection the menus wrote, played to its
// results screens.
void BuildGameplaySceneOfTheGame(Platform::Scene& scene);

}  // namespace Beatclash::App
