/*
 * Holds the battle while the menu is open and leads out of it by one of three ways. Show resets
 * the per-opening flags and stops the clock and the song. Continue starts a countdown that Update
 * runs down to ContinueSong; restart goes through RestartSong, after a heart or a video, into the
 * timed overlay of RestartSequence; quit and home leave the battle. The flags isCount and acted_
 * keep these ways apart: once a countdown runs or a choice is final, further presses are ignored.
 */
#include "ui/gameplay/PanelPause.h"

#include "ads/CC_Ads.h"
#include "ads/ObjectMrect.h"
#include "ads/PanelLoadingAOA.h"
#include "data/FreeMode.h"
#include "economy/ActionHelper.h"
#include "economy/SaturatingMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "gameplay/Song.h"
#include "persistence/VariableSystem.h"
#include "ui/gameplay/GameplayNavigation.h"
#include "ui/gameplay/GameplayRemote.h"
#include "ui/gameplay/GameplaySound.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "ui/gameplay/UIGameplayManager.h"

namespace Beatclash::UI::GamePlayUI {

namespace {
Platform::Engine& EngineNow() { return Platform::Engine::Current(); }
// Null when there is no battle, so callers test the result before using it.
GamePlay::Song* Battle() { return GamePlay::Song::instance.Get(); }
void SetInteractable(Platform::GameObject* object, bool on) {
    if (!object) return;
    if (auto* button = object->GetComponent<Platform::Button>()) button->SetInteractable(on);
}
}  // namespace

void PanelPause::SetButtonsShown(bool shown) {
    if (objMenu) objMenu->SetActive(shown);
    for (Platform::GameObject* button : {btnContinue, btnRestart, btnQuit}) {
        if (button) button->SetActive(shown);
    }
}

void PanelPause::Show() {
    // The medium rectangle belongs to the paused menu (see OnClickContinue).
    if (auto* mrect = GetGameObject().GetComponent<ObjectMrect>()) mrect->SetEnabled(true);
    PanelBase::Show();
    nameSong = VariableSystem::NameSong();
    if (background) background->SetColor(Platform::Color{0.0f, 0.0f, 0.0f, BACKDROP_ALPHA});
    SetButtonsShown(true);
    for (Platform::GameObject* button : {btnContinue, btnRestart, btnQuit}) SetInteractable(button, true);
    if (txtCount) txtCount->GetGameObject().SetActive(false);
    if (loadingRestartGamePanel) loadingRestartGamePanel->SetActive(false);
    // An earlier opening may have ended in the middle of a count or a choice, so the countdown and
    // all the flags start afresh here.
    timeCurrent = timeCount;
    timeStep = 0.0f;
    isCount = false;
    acted_ = false;
    videoPending_ = false;
    restarting_ = false;
    idTab = VariableSystem::IdTabSelected();
    currentSong = VariableSystem::CurrentSong();
    levelCurrent = VariableSystem::LevelCurrent();
    typeMode = VariableSystem::TypeMode();
    // Settled once per opening: it decides the video icon, whether a restart costs a video or a
    // heart, and what RestartSong reports.
    isTrial_ = typeMode == Data::NameMode::FreeMode && !Data::FreeMode::CheckSongUnlock(nameSong);
    if (imgADS) imgADS->SetActive(isTrial_);
    PauseSong();
}

// Also ends a countdown still running and tells the song so. The time scale is left as it is; the
// ways out set it back to 1 themselves.
void PanelPause::Hide() {
    isCount = false;
    if (GamePlay::Song* song = Battle()) song->resumeCounting = false;
    PanelBase::Hide();
}

void PanelPause::PauseSong() {
    EngineNow().GetClock().SetTimeScale(0.0f);
    if (GamePlay::Song* song = Battle()) song->PauseSong();
}

void PanelPause::OnClickContinue() {
    if (isCount || acted_) return;
    // The countdown shows the battle again: the rectangle goes now, and one still waiting
    // for its delay never comes over the song title.
    if (auto* mrect = GetGameObject().GetComponent<ObjectMrect>()) mrect->SetEnabled(false);
    if (CC_Ads* ads = CC_Ads::Current.Get()) ads->DestroyMREC();
    if (background) background->SetColor(Platform::Color{0.0f, 0.0f, 0.0f, 0.0f});
    SetButtonsShown(false);
    timeCurrent = timeCount;
    timeStep = 0.0f;
    if (txtCount) {
        txtCount->GetGameObject().SetActive(true);
        txtCount->SetText(std::to_string(timeCurrent));
    }
    // Update counts with the clock's DeltaTime, so the time scale returns to 1 for the countdown
    // while the song itself stays paused until ContinueSong.
    EngineNow().GetClock().SetTimeScale(1.0f);
    isCount = true;
    if (GamePlay::Song* song = Battle()) song->resumeCounting = true;
    Sound::CountDown();
}

// With timeCount 3 the press shows 3, the next three seconds show 2, 1 and 0, and the fourth takes
// timeCurrent to -1 and resumes the song. Subtracting 1 instead of clearing timeStep keeps the
// remainder: at 1.02 seconds, 0.02 counts toward the next step. A long frame still takes one step
// only, and the rest is worked off in the following frames.
void PanelPause::Update() {
    if (!isCount) return;
    timeStep += static_cast<float>(EngineNow().GetClock().DeltaTime());
    if (timeStep < 1.0f) return;
    timeStep -= 1.0f;
    --timeCurrent;
    if (timeCurrent >= 0) {
        Sound::CountDown();
        if (txtCount) txtCount->SetText(std::to_string(timeCurrent));
        return;
    }
    isCount = false;
    ContinueSong();
}

void PanelPause::ContinueSong() {
    Sound::Click();
    if (GamePlay::Song* song = Battle()) song->ResumeSong();
    Hide();
}

void PanelPause::OnClickRestartSong() {
    if (isCount || acted_ || videoPending_) return;
    Sound::Click();
    if (isTrial_) {
        // Set before the request, so an answer that arrives during the call is not overwritten
        // afterwards. acted_ stays false until a completed video reaches RestartSong.
        videoPending_ = true;
        SetInteractable(btnRestart, false);
        const bool shown = ActionHelper::ShowRewardAds("RestartSong_" + ModeName(typeMode), levelCurrent,
                                                       [this](bool isComplete) { RestartSong(isComplete); });
        // No video was shown and none will answer: the restart button is live again.
        if (!shown) {
            videoPending_ = false;
            SetInteractable(btnRestart, true);
        }
        return;
    }
    // Without a heart only the pop-up is asked for. acted_ is still false, so the player can
    // continue or quit.
    if (VariableSystem::StoreHeart() <= 0) {
        if (auto* manager = UIGameplayManager::instance.Get(); manager && manager->popupNotEnough) {
            manager->popupNotEnough->ShowPopup(TypeNotEnough::Heart, nullptr, nullptr);
        }
        return;
    }
    // Set before the heart is taken, so a second press cannot take another one.
    acted_ = true;
    VariableSystem::StoreHeart(SaturatingSubtract(VariableSystem::StoreHeart(), 1));
    RestartSong(true);
}

void PanelPause::RestartSong(bool isComplete) {
    videoPending_ = false;
    if (!isComplete) {
        // No reward: the panel stays as it was, its restart button live again.
        SetInteractable(btnRestart, true);
        return;
    }
    // A completed video can answer after the panel was closed; the battle is then left alone.
    // restarting_ keeps a second answer from starting another overlay.
    if (restarting_ || !GetGameObject().ActiveSelf()) return;
    acted_ = true;
    if (isTrial_) {
        ActionHelper::LogRewardShow("Reward_RestartSong_" + ModeName(typeMode), nameSong);
    } else if (GameplayRemote::Current().Inter_RestartSongIngame) {
        ActionHelper::CheckShowInter("Inter_RestartGame_" + ModeName(typeMode), nameSong, TypeInter::Gameplay);
    }
    ClearMrec();
    RestartSequence();
}

// "3", "2", "1" half a second apart and "READY!", then the same battle from its start.
void PanelPause::RestartSequence() {
    restarting_ = true;
    Platform::Engine& engine = EngineNow();
    // Show left the scale at 0, so it is raised before the timed steps below are set up.
    if (engine.GetClock().TimeScale() == 0.0f) engine.GetClock().SetTimeScale(1.0f);
    SetButtonsShown(false);
    if (loadingRestartGamePanel) loadingRestartGamePanel->SetActive(true);
    if (areYouReadyTxt) areYouReadyTxt->SetText("");
    Platform::TimedTasks& tasks = engine.Tasks();
    Platform::GameObject* owner = &GetGameObject();
    auto say = [this](const std::string& words) {
        if (areYouReadyTxt) areYouReadyTxt->SetText(words);
    };
    // Longer while the app-open ad's loading cover is up, so the count is seen after it.
    const PanelLoadingAOA* cover = PanelLoadingAOA::instance.Get();
    const double first = cover && cover->isShow ? 3.0 : 1.0;
    // Each step schedules the next one. Without the cover the words come at 1.0, 1.5, 2.0 and 2.5
    // seconds and the reload at 2.6; with it everything is 2 seconds later. The scheduler is
    // captured by reference because a plain [=] would copy it.
    tasks.After(
        first,
        [=, &tasks] {
            say("3");
            tasks.After(
                0.5,
                [=, &tasks] {
                    say("2");
                    tasks.After(
                        0.5,
                        [=, &tasks] {
                            say("1");
                            tasks.After(
                                0.5,
                                [=, &tasks] {
                                    say(Platform::Localization::Instance().TranslateUpper("READY!"));
                                    tasks.After(
                                        0.1, [] { ReloadGameplay(); }, owner);
                                },
                                owner);
                        },
                        owner);
                },
                owner);
        },
        owner);
}

void PanelPause::OnClickQuitSong() {
    if (isCount || acted_) return;
    acted_ = true;
    // The pause left the scale at 0; it is put back before the scene changes, so the hub does not
    // start with time stopped.
    EngineNow().GetClock().SetTimeScale(1.0f);
    Sound::ClickPlayFree();
    LoadSceneHome();
    ActionHelper::CheckShowInter("Inter_BackHome_" + ModeName(typeMode), nameSong, TypeInter::Gameplay);
}

void PanelPause::OnClickBackHome() {
    if (isCount || acted_) return;
    acted_ = true;
    EngineNow().GetClock().SetTimeScale(1.0f);
    Sound::Click();
    if (auto* manager = UIGameplayManager::instance.Get()) manager->OnClickBackHome();
}

}  // namespace Beatclash::UI::GamePlayUI
