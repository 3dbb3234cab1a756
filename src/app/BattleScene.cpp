#include "app/BattleScene.h"

#include "app/RateInApp.h"

#include <array>
#include <memory>
#include <string>

#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "gameplay/EngineBattleAudio.h"
#include "gameplay/GameBattleServices.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LaneInput.h"
#include "gameplay/Song.h"
#include "options/KeyBindings.h"
#include "persistence/VariableSystem.h"
#include "ui/gameplay/GameplayInterfaceBuilder.h"
#include "ui/gameplay/GameplayNavigation.h"
#include "ui/gameplay/KeyGuide.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/UIGameplayManager.h"
#include "ui/home/PanelRate.h"

namespace Beatclash::App {

namespace {

// Each lane button says which keys play it, faintly, just under its receptor, wherever the
// receptor row stands (near the bottom with downscroll, near the top without).
void ShowLaneKeys(Platform::Scene& scene, const KeyBindings& bindings, bool downscroll) {
    for (int lane = 0; lane < KeyBindings::LANE_COUNT; ++lane) {
        Platform::GameObject* button = scene.Find("battleCanvas/btnClick/btnClick" + std::to_string(lane));
        if (!button) continue;
        const LaneBinding& keys = bindings.lanes[static_cast<std::size_t>(lane)];
        // Arrow keys are named in the player's language; letter keys read as their caps.
        Platform::Localization& words = Platform::Localization::Instance();
        std::string caption = words.Translate(KeyBindings::Label(keys.key));
        if (keys.second != Platform::Key::Unknown) caption += " / " + words.Translate(KeyBindings::Label(keys.second));
        Platform::GameObject& label = button->CreateChild("txtKeys");
        auto& rect = label.AddComponent<Platform::RectTransform>();
        rect.SetAnchor({0.5f, 0.5f});
        rect.SetAnchoredPosition({0.0f, downscroll ? -125.0f : 700.0f});
        rect.SetSizeDelta({170.0f, 40.0f});
        auto& text = label.AddComponent<Platform::Text>();
        text.SetText(caption);
        text.SetFontSize(24.0f);
        text.SetColor(Platform::Color{1.0f, 1.0f, 1.0f, 0.55f});
        text.SetAlignment(Platform::TextAnchor::MiddleCenter);
        text.SetRaycastTarget(false);
    }
}

// The first tutorial's guide names the same keys, one per line, in large letters.
void ShowKeyGuide(Platform::Scene& scene, const KeyBindings& bindings, bool downscroll) {
    if (!UI::GamePlayUI::KeyGuide::IsWanted(VariableSystem::NameSong())) return;
    Platform::Localization& words = Platform::Localization::Instance();
    std::array<std::string, 4> captions;
    for (int lane = 0; lane < KeyBindings::LANE_COUNT && lane < 4; ++lane) {
        const LaneBinding& keys = bindings.lanes[static_cast<std::size_t>(lane)];
        std::string& caption = captions[static_cast<std::size_t>(lane)];
        caption = words.Translate(KeyBindings::Label(keys.key));
        if (keys.second != Platform::Key::Unknown) caption += "\n" + words.Translate(KeyBindings::Label(keys.second));
    }
    UI::GamePlayUI::BuildKeyGuide(scene, captions, downscroll);
}

}  // namespace

using UI::GamePlayUI::UIGameplayManager;

GamePlay::Song& BuildBattleScene(Platform::Scene& scene, Platform::Engine& engine,
                                 GamePlay::GameBattleServices& services, const BattleSceneOptions& options) {
    GamePlay::BattleSceneParts parts;
    parts.services = &services;
    GamePlay::EngineBattleAudio** music = options.music;
    parts.makeAudio = [music](const std::string& role) {
        auto audio = std::make_unique<GamePlay::EngineBattleAudio>();
        if (role == "music" && music) *music = audio.get();
        return audio;
    };
    GamePlay::Song& song = GamePlay::BuildGameplayScene(scene, engine, parts);
    UIGameplayManager& manager = UI::GamePlayUI::BuildGameplayInterface(scene, song);
    if (auto* rate = dynamic_cast<UI::HomeUI::PanelRate*>(manager.panelRate)) WireRateInApp(*rate);

    // The battle's hand-offs lead to this scene's screens. The services outlive the scene,
    // so each new scene points them at its own manager.
    services.isPausePanelShown = [&manager] { return manager.IsPausePanelShown(); };
    services.onShowWin = [&manager] { manager.ShowWin(); };
    services.onShowLose = [&manager] { manager.ShowLose(); };
    services.onShowNextSong = [&manager] { manager.ShowNextSong(); };
    services.onBackHome = [] { UI::GamePlayUI::LoadSceneHome(); };
    services.onShowLoadingAdsPanel = [&manager](bool show) { manager.ShowLoadingAdsPanel(show); };
    services.onShowSongInformation = [&manager](bool show) { manager.HideShowPanelInforSong(show); };

    const KeyBindings bindings = KeyBindings::Load();
    ShowLaneKeys(scene, bindings, services.Downscroll());
    ShowKeyGuide(scene, bindings, services.Downscroll());
    if (Platform::GameObject* player = scene.Find("player")) {
        auto& input = player->AddComponent<GamePlay::LaneInput>(engine.GetInput(), bindings);
        if (options.replay && *options.replay) input.SetReplay(**options.replay);
        // Escape and a gamepad's start open the pause panel, while a battle runs; on the
        // panel the same key continues, as desktop players expect.
        input.onPause = [&manager] {
            if (manager.IsPausePanelShown()) {
                if (manager.panelPause) manager.panelPause->OnClickContinue();
                return;
            }
            if (manager.CanPause()) manager.OnClickShowPause();
        };
    }
    return song;
}

void BuildGameplaySceneOfTheGame(Platform::Scene& scene) {
    Platform::Engine& engine = Platform::Engine::Current();
    // One set of services for the whole run: the battle reads the registry each time it sets up.
    static GamePlay::GameBattleServices services;
    // Default options: no replay, and nobody receives the music source. Later battles reuse the
    // same services, whose callbacks are then overwritten.
    BuildBattleScene(scene, engine, services);
}

}  // namespace Beatclash::App
