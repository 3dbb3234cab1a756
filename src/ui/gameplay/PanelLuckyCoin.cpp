/*
 * Runs the coin bonus from opening to payout. ShowPanel resets the state and starts the endless
 * arrow swing; Update then passes the arrow's position to FollowArrow, which keeps the multiplier
 * in valueADSIncress current. Both claims end in VisualCoin, one with a multiplier of 1, the other
 * through OnClickADS and Reward, and paid_ lets only the first one through. Timed tasks then play
 * the coin effect and call Hide, which opens the win summary.
 */
#include "ui/gameplay/PanelLuckyCoin.h"

#include "economy/ActionHelper.h"
#include "economy/CoinRules.h"
#include "economy/StoreCoin.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/motion/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/gameplay/GameplayNavigation.h"
#include "ui/gameplay/GameplaySound.h"
#include "ui/gameplay/LuckyCoinZones.h"
#include "ui/gameplay/PanelWin.h"

namespace {

using Beatclash::Platform::Engine;
using Beatclash::Platform::GameObject;
namespace GamePlayUI = Beatclash::UI::GamePlayUI;

void SetButton(GameObject* object, bool on) {
    if (!object) return;
    if (auto* button = object->GetComponent<Beatclash::Platform::Button>()) button->SetInteractable(on);
}

}  // namespace

void PanelLuckyCoin::SetButtonsInteractable(bool on) {
    SetButton(btnAds, on);
    SetButton(btnBack, on);
}

void PanelLuckyCoin::ShowPanel(int coins) {
    Show();
    // A new number for this opening: the callback in OnClickADS compares it and drops a video
    // answer that belongs to an earlier one.
    ++opening_;
    paid_ = false;
    videoPending_ = false;
    valueADSIncress = 1;
    shownZone_ = -1;
    for (GameObject* frame : listObjFrameChoose) {
        if (frame) frame->SetActive(false);
    }
    valueCoin = coins;
    if (txtCoinGift) txtCoinGift->SetText(std::to_string(valueCoin));
    if (txtCoinBtnAds) txtCoinBtnAds->SetText("+" + std::to_string(valueCoin));
    GamePlayUI::Sound::ShowPopup();
    typeMode = VariableSystem::TypeMode();
    nameSong = VariableSystem::NameSong();
    levelCurrent = VariableSystem::LevelCurrent();
    SetButtonsInteractable(true);
    isChangeTextADS = true;
    if (imgArrowLuckyWin) {
        Beatclash::Platform::TweenManager& tweens = Engine::Current().Tweens();
        // The swing loops without end, so one left from an earlier opening has to be killed before
        // a new one moves the same arrow.
        tweens.Kill(swing_);
        const float y = imgArrowLuckyWin->AnchoredPosition().y;
        imgArrowLuckyWin->SetAnchoredPosition({GamePlayUI::LUCKY_ARROW_SWING, y});
        swing_ = tweens.MoveAnchored(*imgArrowLuckyWin, {-GamePlayUI::LUCKY_ARROW_SWING, y}, SWING_SECONDS)
                     .From(Beatclash::Platform::Vec2{GamePlayUI::LUCKY_ARROW_SWING, y})
                     .SetEase(Beatclash::Platform::Ease::InOutSine)
                     .SetLoops(-1, Beatclash::Platform::LoopType::Yoyo);
    }
}

void PanelLuckyCoin::Update() {
    if (isChangeTextADS && imgArrowLuckyWin) FollowArrow(imgArrowLuckyWin->AnchoredPosition().x);
}

// Outside the zones nothing changes, so the last multiplier and highlight stay. The zone is
// compared with shownZone_ before OnOffFrameChooseObjectLuckyWin stores the new one; the other way
// round the vibration would never fire. With valueCoin 50 and a multiplier of 3 the video button
// reads "+150".
void PanelLuckyCoin::FollowArrow(float x) {
    const int zone = GamePlayUI::LuckyZoneAt(x);
    if (zone < 0) return;
    if (zone != shownZone_) VibrationWhenArrowMove();
    valueADSIncress = GamePlayUI::LuckyZoneMultiplier(zone);
    OnOffFrameChooseObjectLuckyWin(zone);
    if (txtCoinBtnAds) txtCoinBtnAds->SetText("+" + std::to_string(valueADSIncress * valueCoin));
}

void PanelLuckyCoin::OnOffFrameChooseObjectLuckyWin(int idObj) {
    for (GameObject* frame : listObjFrameChoose) {
        if (frame) frame->SetActive(false);
    }
    shownZone_ = idObj;
    if (idObj >= 0 && idObj < static_cast<int>(listObjFrameChoose.size()) &&
        listObjFrameChoose[static_cast<std::size_t>(idObj)]) {
        listObjFrameChoose[static_cast<std::size_t>(idObj)]->SetActive(true);
    }
}

void PanelLuckyCoin::VibrationWhenArrowMove() {
    if (!VariableSystem::Vibration()) return;
    if (auto* vibration = Beatclash::Platform::Vibration::Current()) vibration->Vibrate(VIBRATE_MS, VIBRATE_AMPLITUDE);
}

void PanelLuckyCoin::OnClickBack() {
    if (paid_) return;
    GamePlayUI::Sound::Click();
    VisualCoin(1);
}

void PanelLuckyCoin::OnClickADS() {
    if (paid_ || videoPending_) return;
    // Following stops before the video is asked for, so Reward pays the multiplier the arrow
    // stopped on.
    isChangeTextADS = false;
    Engine::Current().Tweens().Pause(swing_);
    // Set before the request, because Reward ignores an answer while this is false.
    videoPending_ = true;
    SetButton(btnAds, false);
    const int asked = opening_;
    const bool shown = ActionHelper::ShowRewardAds("WinGame_" + GamePlayUI::ModeName(typeMode), levelCurrent,
                                                   [this, asked](bool isComplete) {
                                                       if (asked == opening_) Reward(isComplete);
                                                   });
    // No video was shown and none will answer: the video button is live again, the arrow
    // stays where it stopped.
    if (!shown) {
        videoPending_ = false;
        SetButton(btnAds, true);
    }
}

void PanelLuckyCoin::Reward(bool isComplete) {
    if (!videoPending_) return;
    videoPending_ = false;
    // An answer that comes after the plain claim has paid pays nothing more.
    if (paid_) return;
    // An unfinished video pays nothing. The multiplier is kept, so another try plays for the same
    // amount.
    if (!isComplete) {
        SetButton(btnAds, true);
        return;
    }
    ActionHelper::LogRewardShow("Reward_X2_Coin_WinGame_" + GamePlayUI::ModeName(typeMode), nameSong);
    VisualCoin(valueADSIncress);
}

void PanelLuckyCoin::VisualCoin(int multiplier) {
    if (paid_) return;
    paid_ = true;
    isChangeTextADS = false;
    Engine::Current().Tweens().Pause(swing_);
    valueAds = valueCoin * multiplier;
    CoinRules::EarnCoins(valueAds);
    SetButtonsInteractable(false);
    Beatclash::Platform::RectTransform* from = imgCoinGift;
    if (multiplier == 1) {
        timeTotal = 0.0f;
    } else {
        timeTotal = COUNT_SECONDS;
        from = imgCoinBtnAds;
        if (panelWin && txtCoinGift) panelWin->TotalText(*txtCoinGift, valueAds, COUNT_SECONDS, "+");
    }
    GameObject* owner = &GetGameObject();
    Beatclash::Platform::TimedTasks& tasks = Engine::Current().Tasks();
    tasks.After(
        timeTotal,
        [this, from, owner, &tasks] {
            StoreCoin* display = panelWin ? panelWin->storeCoin : nullptr;
            if (display && from) {
                display->SpawnCoinRandomPosition({0.0f, 0.0f}, from, {40.0f, 40.0f}, from->SizeDelta(), valueAds, 10,
                                                 2.0f, 0.1f, true);
            } else if (display) {
                display->InitCoin();
            }
            tasks.After(
                CLOSE_AFTER_COINS, [this] { Hide(); }, owner);
        },
        owner);
}

// ShowWin comes last, so this panel is already hidden when the summary opens.
void PanelLuckyCoin::Hide() {
    isChangeTextADS = false;
    Engine::Current().Tweens().Kill(swing_);
    PanelBase::Hide();
    if (panelWin) panelWin->ShowWin();
}
