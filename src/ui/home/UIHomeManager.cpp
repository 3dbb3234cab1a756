/*
 * Switches the home screen between the hub and one list or feature at a time, hiding the hub once
 * the new panel has been asked to show and keeping the coin-and-heart bar in step. Start shows the
 * hub first, and a pending list request then replaces it. Update does nothing but poll the
 * network. The heart and coin handlers share two tap counters and one timed task that clears them,
 * which together form the gesture opening the hack panel. Panel pointers are tested before use, so
 * a scene may leave them null.
 */
#include "ui/home/UIHomeManager.h"

#include "base/Log.h"
#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"
#include "platform/Settings.h"
#include "ui/home/NetworkWatch.h"
#include "ui/home/ObjectCurrency.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupGetHeart.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/home/PopupNoNetwork.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

void UIHomeManager::Awake() { instance.Claim(this); }

void UIHomeManager::OnDestroy() { instance.Release(this); }

void UIHomeManager::Start() {
    VariableSystem::TotalScore(0);  // a new story run starts from zero
    // The hub has to come before the pending-list check below, because ShowListSong hides it
    // again; in the other order both would be shown.
    ShowPanelHomeUI();
    if (popupListSongFreeMode) popupListSongFreeMode->LoadElement();
    if (popupListSongStoryMode) popupListSongStoryMode->LoadElement();
    // The results screens ask for the list of the mode just played.
    if (VariableSystem::ShowListSong()) ShowListSong();
    StartHomeMusic();
}

// Does nothing without a sound manager. Only a playing source that holds the home clip counts as
// already running; a stopped source or another clip starts the home music.
void UIHomeManager::StartHomeMusic() {
    SoundMusicManager* sound = SoundMusicManager::instance.Get();
    if (!sound) return;
    const AudioSource* music = sound->audioSourceMusic;
    if (music && music->IsPlaying() && music->Clip() == sound->musicHome) return;  // carries on from the loading screen
    sound->MusicHome(true);
}

void UIHomeManager::Update() {
    const double now = Engine::Current().GetClock().RealTime();
    // The due time starts at 0, so the first Update checks at once. The next one is counted from
    // now, so a long stall leads to one check, not a burst.
    if (now < nextNetworkCheck_) return;
    nextNetworkCheck_ = now + NetworkWatch::CHECK_INTERVAL;
    // Step stands first so that it runs at each check even when the scene has no pop-up to show.
    if (NetworkWatch::Step(NetworkWatch::DeviceOnline()) && popupNoNetwork) popupNoNetwork->Show();
}

void UIHomeManager::SetCurrencyShown(bool shown) {
    // objectCurrency takes precedence; the plain panel is switched only when there is none.
    if (objectCurrency) {
        shown ? objectCurrency->Show() : objectCurrency->Hide();
    } else if (panelCoinHeart) {
        panelCoinHeart->SetActive(shown);
    }
}

void UIHomeManager::ShowPanelHomeUI() {
    PanelBase::SoundShowPopup();
    SetCurrencyShown(true);
    if (panelHomeUI) panelHomeUI->ShowPanel();
}

void UIHomeManager::ShowListSong() {
    // The request is cleared before anything opens, so it is used once; left set, the next Start
    // would open the list again.
    VariableSystem::ShowListSong(false);
    if (VariableSystem::TypeMode() == Data::NameMode::StoryMode) {
        if (popupListSongStoryMode) popupListSongStoryMode->Show();
        SetCurrencyShown(false);
    } else if (popupListSongFreeMode) {
        popupListSongFreeMode->Show();
    }
    if (panelHomeUI) panelHomeUI->Hide();
}

void UIHomeManager::ShowFeature(PanelBase* panel, const char* name, bool hideCurrency) {
    // Leaves before the sound and the hiding, so the hub stays on screen when the feature is
    // missing.
    if (!panel) {
        LogInfo(std::string("home: the ") + name + " is not in this build yet");
        return;
    }
    PanelBase::SoundShowPopup();
    panel->Show();
    // False leaves the bar as it was instead of showing it; ShowPanelHomeUI is what brings a
    // hidden bar back.
    if (hideCurrency) SetCurrencyShown(false);
    if (panelHomeUI) panelHomeUI->Hide();
}

void UIHomeManager::ShowPanelSetting() { ShowFeature(panelSetting, "settings panel", false); }
void UIHomeManager::ShowPanelDailyGift() { ShowFeature(panelDailygift, "daily gift panel", false); }
void UIHomeManager::ShowPanelQuest() { ShowFeature(panelQuest, "daily quest panel", false); }
void UIHomeManager::ShowPanelLuckyWheel() { ShowFeature(panelLuckyWheel, "lucky wheel panel", false); }
void UIHomeManager::ShowPanelShopSkin() { ShowFeature(panelShopSkin, "skin shop panel", true); }
void UIHomeManager::ShowPanelRate() { ShowFeature(panelRate, "rate panel", true); }
void UIHomeManager::ShowPanelMoreGames() { ShowFeature(panelMoreGames, "more-games list", false); }

void UIHomeManager::ShowPopupGetHeart() {
    PanelBase::SoundShowPopup();
    if (popupGetHeart) popupGetHeart->Show();
}

void UIHomeManager::ShowPopupNotEnough(int typeNotEnough, StoreCoin* storeCoin, RectTransform* spawnParent) {
    if (showPopupNotEnough) {
        showPopupNotEnough(typeNotEnough, storeCoin, spawnParent);
        return;
    }
    LogInfo(typeNotEnough == 0 ? "home: not enough coins (the not-enough pop-up is not in this build yet)"
                               : "home: not enough hearts (the not-enough pop-up is not in this build yet)");
}

void UIHomeManager::ShowPanelHack() {
    if (panelHack) panelHack->Show();
}

void UIHomeManager::OnClickHeartHack() {
    if (!Settings::Current().Bool(DEVELOPER_PANEL_SETTING, true)) return;
    // A heart tap after a coin tap starts over: three hearts, one coin, then a heart leaves 1
    // heart and 0 coins.
    if (countClickCoin > 0) ResetClick();  // the hearts come first
    ++countClickHeart;
    TimedTasks& tasks = Engine::Current().Tasks();
    // The earlier reset is stopped first, or it would cut short the wait that starts with this
    // tap.
    tasks.Stop(resetClickTask_);
    resetClickTask_ = tasks.After(
        RESET_CLICK_SECONDS, [this] { ResetClick(); }, &GetGameObject(), TimeKind::Real);
}

void UIHomeManager::OnClickCoinHack() {
    if (!Settings::Current().Bool(DEVELOPER_PANEL_SETTING, true)) return;
    // A coin tap before the third heart discards the progress; extra heart taps do no harm.
    if (countClickHeart < HACK_HEART_TAPS) {
        ResetClick();
        return;
    }
    // The first coin tap makes the count 1 and returns; the second makes it 2 and goes on to open
    // the panel.
    if (++countClickCoin < HACK_COIN_TAPS) return;
    ResetClick();
    ShowPanelHack();
}

void UIHomeManager::ResetClick() {
    countClickHeart = 0;
    countClickCoin = 0;
    // Also drops the pending reset, so that one left from a finished gesture can't clear the taps
    // of the next.
    Engine::Current().Tasks().Stop(resetClickTask_);
    resetClickTask_ = {};
}

}  // namespace Beatclash::UI::HomeUI
