#include "app/BattleScene.h"

#include <memory>

#include "gameplay/BattlePauseHook.h"
#include "gameplay/EngineBattleAudio.h"
#include "gameplay/GameBattleServices.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LaneInput.h"
#include "gameplay/Song.h"
#include "options/KeyBindings.h"
#include "persistence/VariableSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "data/NameScene.h"
#include "platform/Scene.h"

namespace Beatclash::App {

GamePlay::Song& BuildBattleScene(Platform::Scene& scene, Platform::Engine& engine, GamePlay::BattleServices& services,
                                 const BattleSceneOptions& options) {
    GamePlay::BattleSceneParts parts;
    parts.services = &services;
    GamePlay::EngineBattleAudio** music = options.music;
    parts.makeAudio = [music](const std::string& role) {
        auto audio = std::make_unique<GamePlay::EngineBattleAudio>();
        if (role == "music" && music) *music = audio.get();
        return audio;
    };
    GamePlay::Song& song = GamePlay::BuildGameplayScene(scene, engine, parts);
    if (Platform::GameObject* player = scene.Find("Player")) {
        auto& input = player->AddComponent<GamePlay::LaneInput>(engine.GetInput(), KeyBindings::Load());
        if (options.replay && *options.replay) input.SetReplay(**options.replay);
        input.onPause = [&song, &engine] { GamePlay::ToggleBattlePause(song, engine.GetClock()); };
    }
    return song;
}

void BuildGameplaySceneOfTheGame(Platform::Scene& scene) {
    Platform::Engine& engine = Platform::Engine::Current();
    // One set of services for the whole run: the battle reads the registry each time it sets up.
    static GamePlay::GameBattleServices services;
    // The scene starts with a fresh count of judged notes, as the gameplay screens do.
    VariableSystem::MaxScore(0);
    GamePlay::Song& song = BuildBattleScene(scene, engine, services);
    // Until the result screens exist, every hand-off leads back to the home scene.
    song.onEnded = [&engine](GamePlay::BattleEnding) {
        engine.GetClock().SetTimeScale(1.0);
        engine.Scenes().LoadScene(Data::NameScene::SceneHome);
    };
}

}  // namespace Beatclash::App
