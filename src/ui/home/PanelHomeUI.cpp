/*
 * Drives the home screen's main menu. ConfigUIGame works out which buttons have something waiting,
 * and SetBadge turns that into a visible badge and, for four of the five, a repeating bounce. It
 * runs whenever the panel is enabled or shown through ShowPanel. The click handlers play a sound
 * and mostly pass on to the UIHomeManager, doing nothing more when there is none.
 */
#include "ui/home/PanelHomeUI.h"

#include "promo/CC_PushMoreGames.h"

#include "ui/home/DailyGiftCalendar.h"

#include "base/Log.h"
#include "data/DataQuest.h"
#include "data/DataSkin.h"
#include "data/StoryMode.h"
#include "economy/StoreCoin.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "options/SoundMusicManager.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "ui/home/DailyGiftCalendar.h"
#include "ui/home/HomeClock.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {

UIHomeManager* Manager() { return UIHomeManager::instance.Get(); }

}  // namespace

bool PanelHomeUI::BadgeStoryMode() {
    for (const auto& week : Data::StoryMode::GetListSongConfig()) {
        for (const auto& song : week.listSongStoryMode) {
            // Song names are lower-cased to form the lookup key. One matching song in any week is
            // enough, so the search stops there.
            if (VariableSystem::GetUnlockAllSongStoryMode(LowerCase(song.nameSong))) return true;
        }
    }
    return false;
}

bool PanelHomeUI::BadgeDailyGift() { return DailyGiftCalendar::IsCollectable(DailyGiftCalendar::Today()); }

bool PanelHomeUI::BadgeLuckyWheel() {
    // The badge needs the full allowance of free spins: with a maximum of 3, having 2 left shows
    // none.
    return VariableSystem::AmountFreeSpinLuckyWheel() >= VariableSystem::MaxSpinFree();
}

bool PanelHomeUI::BadgeDailyQuest() {
    return Data::DataQuest::IsFinishAllQuest() && !VariableSystem::IsClaimGiftQuest();
}

// Compares the coins with the lowest skin cost, so having exactly that amount already shows the
// badge.
bool PanelHomeUI::BadgeShopSkin() { return VariableSystem::StoreCoin() >= Data::DataSkin::GetCostSongMin(); }

void PanelHomeUI::OnEnable() {
    // The reset for a new day has to come first, or it could wipe the log-in quest just marked as
    // finished. The badges come last because the quest badge depends on both.
    Data::DataQuest::ResetQuest(TodayDayOfYear());
    Data::DataQuest::SetFinishQuest(0, true);  // the log-in quest
    ConfigUIGame();
}

void PanelHomeUI::ShowPanel() {
    if (storeCoin) storeCoin->InitCoin();
    Show();
    // Refreshes the badges even if the panel was already active when it was shown.
    ConfigUIGame();
}

void PanelHomeUI::ConfigUIGame() {
    SetBadge(btnStoryMode, BadgeStoryMode(), false);
    SetBadge(btnDailyGift, BadgeDailyGift(), true);
    SetBadge(btnLuckyWheel, BadgeLuckyWheel(), true);
    SetBadge(btnDailyQuest, BadgeDailyQuest(), true);
    SetBadge(btnShopSkin, BadgeShopSkin(), true);
}

void PanelHomeUI::SetBadge(Button* button, bool shown, bool bounce) {
    if (!button) return;
    // The badge is found by position, as the button's child at index 1, so reordering a button's
    // children would switch the wrong object.
    if (GameObject* badge = button->GetGameObject().Child(1)) badge->SetActive(shown);
    if (bounce) EffectScaleButton(button, shown);
}

int PanelHomeUI::SlotOf(const Button* button) const {
    // A button's place in this array is its index into bounces_, which therefore needs five
    // entries. An unset member also equals a null argument, so callers must test for null
    // themselves.
    const Button* order[] = {btnDailyGift, btnLuckyWheel, btnDailyQuest, btnShopSkin, btnStoryMode};
    for (int i = 0; i < 5; ++i) {
        if (order[i] == button) return i;
    }
    return -1;
}

void PanelHomeUI::EffectScaleButton(Button* button, bool on) {
    const int slot = SlotOf(button);
    if (!button || slot < 0) return;
    TweenManager& tweens = Engine::Current().Tweens();
    if (!on) {
        // Stopping midway would leave the button at an in-between size, so the scale is put back
        // after the tween is killed.
        tweens.Kill(bounces_[slot]);
        bounces_[slot] = {};
        button->GetGameObject().transform.SetLocalScale({1.0f, 1.0f});
        return;
    }
    // Already bouncing: a refresh does not restart the wait.
    if (tweens.IsActive(bounces_[slot])) return;
    Bounce(*button, slot);
}

void PanelHomeUI::Bounce(Button& button, int slot) {
    Transform& transform = button.GetGameObject().transform;
    // The previous round ended at BOUNCE_SCALE; without this reset the next tween would start at
    // its own target and show no movement.
    transform.SetLocalScale({1.0f, 1.0f});
    bounces_[slot] = Engine::Current()
                         .Tweens()
                         .Scale(transform, BOUNCE_SCALE, BOUNCE_SECONDS)
                         .SetEase(Ease::OutBounce)
                         .SetDelay(BOUNCE_DELAY)
                         .OnComplete([this, &button, slot] {
                             // The bounce repeats by starting a new tween from the completion of
                             // the last. On a hidden panel the chain ends here, and the emptied
                             // slot lets the next ConfigUIGame start it again.
                             if (!GetGameObject().ActiveInHierarchy()) {
                                 bounces_[slot] = {};
                                 button.GetGameObject().transform.SetLocalScale({1.0f, 1.0f});
                                 return;
                             }
                             Bounce(button, slot);
                         });
}

void PanelHomeUI::OnClickPlayFree() {
    // The mode is stored before the song list opens, since free play and story mode open it
    // through the same call.
    VariableSystem::TypeMode(Data::NameMode::FreeMode);
    if (SoundMusicManager::instance) SoundMusicManager::instance->ClickButtonPlayFree();
    if (UIHomeManager* manager = Manager()) manager->ShowListSong();
}

void PanelHomeUI::OnClickStoryMode() {
    VariableSystem::TypeMode(Data::NameMode::StoryMode);
    if (SoundMusicManager::instance) SoundMusicManager::instance->ClickButtonPlayFree();
    if (UIHomeManager* manager = Manager()) manager->ShowListSong();
}

void PanelHomeUI::OnClickSetting() {
    SoundClick();
    if (UIHomeManager* manager = Manager()) manager->ShowPanelSetting();
}

void PanelHomeUI::OnClickDailyGift() {
    SoundClick();
    if (UIHomeManager* manager = Manager()) manager->ShowPanelDailyGift();
}

void PanelHomeUI::OnClickQuest() {
    SoundClick();
    if (UIHomeManager* manager = Manager()) manager->ShowPanelQuest();
}

void PanelHomeUI::OnClickLuckyWheel() {
    SoundClick();
    if (UIHomeManager* manager = Manager()) manager->ShowPanelLuckyWheel();
}

void PanelHomeUI::OnClickShopSkin() {
    SoundClick();
    if (UIHomeManager* manager = Manager()) manager->ShowPanelShopSkin();
}

void PanelHomeUI::OnClickRate() {
    SoundClick();
    if (UIHomeManager* manager = Manager()) manager->ShowPanelRate();
}

void PanelHomeUI::OnClickMoregames() {
    SoundClick();
    if (CC_PushMoreGames::current) CC_PushMoreGames::current->OnClickMoreGame();
}

void PanelHomeUI::OnClickQuit() {
    SoundClickExit();
    // Preferences are written out before the engine is asked to quit, so changes still held in
    // memory are kept.
    CustomPlayerPrefs::CurrentStore().Save();
    Beatclash::Platform::Engine::Current().Quit(0);
}

void PanelHomeUI::OnClickMoreGamesList() {
    SoundClick();
    if (UIHomeManager* manager = Manager()) manager->ShowPanelMoreGames();
}

// After cloning, these pointers still refer to the original's objects until they are repointed. A
// new button or picture member needs its own line here.
void PanelHomeUI::OnCloned(const CloneMap& copies) {
    Repoint(btnDailyGift, copies);
    Repoint(btnLuckyWheel, copies);
    Repoint(btnDailyQuest, copies);
    Repoint(btnShopSkin, copies);
    Repoint(btnStoryMode, copies);
    Repoint(imgIconGame, copies);
    Repoint(storeCoin, copies);
}

}  // namespace Beatclash::UI::HomeUI
