// A gameplay scene of the running game, headless on the simulated clock at 60 frames a
// second, over an in-memory store: the selection is written as the menus write it, the
// scene is built by the game's own builder, and rewarded videos and interstitials go to a
// scripted ad policy that answers when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneWiring.h"
#include "data/DataBoss.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/NameScene.h"
#include "data/SongKeys.h"
#include "data/StoryMode.h"
#include "economy/AdsGateway.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/Song.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/UIGameplayManager.h"

namespace GameplayScreens {

using namespace Beatclash;
using Beatclash::UI::GamePlayUI::WinFreeMode;
using Beatclash::UI::GamePlayUI::WinStoryMode;

struct ScriptedAds : AdsPolicy {
    std::vector<std::string> interstitials;
    std::vector<std::pair<std::string, int>> videos;
    std::function<void(bool)> pending;
    bool fill = true;  // false: no video is ready, nothing is shown and nothing answers
    void CheckShowInterAds(const std::string& where, const std::string&, TypeInter,
                           std::function<void(bool)>) override {
        interstitials.push_back(where);
    }
    bool ShowRewardAds(const std::string& where, int level, std::function<void(bool)> callback) override {
        videos.push_back({where, level});
        if (!fill) return false;
        pending = std::move(callback);
        return true;
    }
    // The video asked for last ends, watched to the reward or not.
    void Answer(bool watched) {
        auto callback = std::move(pending);
        pending = {};
        if (callback) callback(watched);
    }
};

class GameplayRun {
 public:
    static constexpr int FPS = 60;

    GameplayRun() : store_(Platform::Store::OpenInMemory()) {
        CustomPlayerPrefs::AttachStore(*store_);
        engine_ = std::make_unique<Platform::Engine>(Platform::EngineConfig{true, FPS, 7, std::nullopt});
        audio_ = std::make_unique<Platform::AudioSystem>(*engine_);
        App::RegisterScenes(engine_->Scenes(), App::CommandLineOptions{});
        AdsGateway::SetPolicy(&ads);
    }
    ~GameplayRun() {
        AdsGateway::SetPolicy(nullptr);
        audio_.reset();
        engine_.reset();
        CustomPlayerPrefs::DetachStore();
    }

    // What the free-mode list writes for a song of a tab.
    void SelectFree(const std::string& name, Data::TypePlay typePlay = Data::TypePlay::Easy) {
        VariableSystem::TypeMode(Data::NameMode::FreeMode);
        const auto& tabs = Data::FreeMode::GetListSongGeneral();
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            for (std::size_t i = 0; i < tabs[t].listModeContain.size(); ++i) {
                if (tabs[t].listModeContain[i].nameSong != name) continue;
                VariableSystem::IdTabSelected(static_cast<int>(t));
                VariableSystem::CurrentSong(static_cast<int>(i));
                VariableSystem::IdBoss(Data::DataBoss::GetIDByNameBoss(tabs[t].listModeContain[i].nameBoss));
                Write(name, typePlay);
                return;
            }
        }
        ADD_FAILURE() << name << " is in no free-mode tab";
    }
    // What the week list writes for a week, from its first song.
    void SelectWeek(int week, Data::TypePlay typePlay = Data::TypePlay::Easy, int song = 0) {
        VariableSystem::TypeMode(Data::NameMode::StoryMode);
        VariableSystem::CurrentWeek(week);
        VariableSystem::CurrentSong(song);
        VariableSystem::IdBoss(Data::DataBoss::GetIDByNameBoss(Data::StoryMode::GetNameBoss(week, song)));
        VariableSystem::TotalScore(0);
        Write(Data::StoryMode::GetNameSongByID(week, song), typePlay);
    }
    void Write(const std::string& name, Data::TypePlay typePlay) {
        VariableSystem::NameSong(name);
        VariableSystem::IDSong(Data::DataSong::GetIdByNameSong(name));
        VariableSystem::TypePlay(typePlay);
    }

    void Load() {
        engine_->Scenes().LoadScene(Data::NameScene::SceneGameplay);
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * FPS + 0.5)); }
    // Runs frames until `done` holds; false when `maxSeconds` of frames pass first.
    bool Until(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * FPS); ++i) {
            if (done()) return true;
            engine_->RunFrame();
        }
        return done();
    }
    bool UntilPlaying() {
        return Until(
            [this] { return Battle() && Battle()->songStarted && Battle()->stopwatch.ElapsedMilliseconds() > 500; },
            30);
    }

    GamePlay::Song* Battle() { return GamePlay::Song::instance.Get(); }
    UI::GamePlayUI::UIGameplayManager* Ui() { return UI::GamePlayUI::UIGameplayManager::instance.Get(); }
    std::string SceneName() {
        Platform::Scene* scene = engine_->Scenes().ActiveScene();
        return scene ? scene->Name() : std::string();
    }
    Platform::GameObject* Find(const std::string& path) {
        return engine_->Scenes().Find("SceneGameplay/uiGameplayManager/" + path);
    }
    // An object of any loaded scene, by its whole path ("SceneHome/...").
    bool VisibleAnywhere(const std::string& path) {
        Platform::GameObject* object = engine_->Scenes().Find(path);
        return object && object->ActiveInHierarchy();
    }
    bool Visible(const std::string& path) {
        Platform::GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        Platform::GameObject* object = Find(path);
        Platform::Text* text = object ? object->GetComponent<Platform::Text>() : nullptr;
        return text ? text->GetText() : std::string("<no text at ") + path + ">";
    }
    // A click as the pointer gives it: nothing when the button is hidden or greyed out.
    void Click(const std::string& path) {
        Platform::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<Platform::Button>();
        ASSERT_NE(button, nullptr) << path;
        if (object->ActiveInHierarchy()) button->Click();
    }
    // A win as the developer's win button gives it, then the frames to the win panel.
    bool WinNow() {
        if (!UntilPlaying()) return false;
        Battle()->Win_Hack();
        return Until([this] { return Visible("panelWin"); }, 10);
    }
    // A death, then the frames to the lose panel's buttons.
    bool DieNow() {
        if (!UntilPlaying()) return false;
        Battle()->health = 0.0f;
        return Until([this] { return Visible("panelLose") && Ui()->panelLose->ButtonsShown(); }, 20);
    }

    Platform::Engine& Engine() { return *engine_; }
    ScriptedAds ads;

 private:
    std::unique_ptr<Platform::Store> store_;
    std::unique_ptr<Platform::Engine> engine_;
    std::unique_ptr<Platform::AudioSystem> audio_;
};

}  // namespace GameplayScreens
