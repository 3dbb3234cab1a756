/*
 * Turns a press on one of three buttons into at most one payment. ShowPopup clears the two guards
 * and stores the amount, then the presses lead to Claim or OnClickExit, and both must get past
 * TakeReward before coins move. The paid guard shuts the panel after payment, and the waiting
 * guard shuts it while a video's answer is outstanding. Hide finally passes the stored claim state
 * back to the quest panel.
 */
#include "ui/home/PopupOfferClaimX2.h"

#include "base/Log.h"
#include "economy/ActionHelper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/home/GiftPayment.h"
#include "ui/home/PanelQuest.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

void PopupOfferClaimX2::ShowPopup(const std::string& sprite, int value, int val) {
    paid_ = false;
    waitingForVideo_ = false;
    PanelBase::Show();
    PanelBase::SoundShowPopup();
    if (imgGift) imgGift->SetSprite(std::string_view(sprite));
    valueGift = value;
    if (txtValueGift) txtValueGift->SetText("+" + std::to_string(value));
    // Used as the multiplier of the video claim: a value of 100 with val 2 pays 200.
    subValue = val;
    SetButtonsInteractable(true);
}

void PopupOfferClaimX2::SetButtonsInteractable(bool on) {
    for (Button* button : {btnClaim, btnClaimX2, btnExit}) {
        if (button) button->SetInteractable(on);
    }
}

bool PopupOfferClaimX2::TakeReward() {
    if (paid_) return false;
    // The stored flag is checked as well because paid_ starts afresh with each opening.
    if (VariableSystem::IsClaimGiftQuest()) {
        LogInfo("Today's quest reward has been taken already");
        return false;
    }
    paid_ = true;
    SetButtonsInteractable(false);
    VariableSystem::IsClaimGiftQuest(true);
    return true;
}

void PopupOfferClaimX2::OnClickClaim() {
    if (paid_ || waitingForVideo_) return;
    PanelBase::SoundClick();
    Claim(true, 1);
}

void PopupOfferClaimX2::OnClickClaimX2() {
    if (paid_ || waitingForVideo_) return;
    PanelBase::SoundClick();
    // Set before the request, since the answer can arrive while Show is still running and must be
    // able to clear it.
    waitingForVideo_ = true;
    SetButtonsInteractable(false);
    const bool shown = RewardedVideo::Show(
        "Daily_Quest", 0,
        [this](bool watched) {
            waitingForVideo_ = false;
            if (paid_) return;
            // Not watched: the plain claim and the close button still pay.
            if (!watched) SetButtonsInteractable(true);
            // With watched false this returns at once, so nothing is paid or marked as taken.
            Claim(watched, subValue);
        },
        alive_.Watch());
    // No video was shown: the plain claim and the close button still pay.
    if (!shown) {
        waitingForVideo_ = false;
        SetButtonsInteractable(true);
    }
}

void PopupOfferClaimX2::Claim(bool isComplete, int multiplier) {
    if (!isComplete) return;
    // A refused reward closes the panel without paying.
    if (!TakeReward()) {
        Hide();
        return;
    }
    const int amount = valueGift * multiplier;
    if (multiplier == 2) ActionHelper::LogRewardShow("Reward_X2_Coin_Daily_Quest", "Home UI");
    GiftFlight flight;
    if (imgGift) flight.from = imgGift->GetTransform().Position();
    PayCoins(amount, coin, flight);
    // The buttons are already off at this point, so the delay leaves no room for a second claim.
    ActionHelper::StartAction([this] { Hide(); }, CLOSE_DELAY, false, &GetGameObject());
}

void PopupOfferClaimX2::OnClickExit() {
    if (paid_ || waitingForVideo_) return;
    // With a quest panel attached the coins are left to its EffectCoin; without one the plain
    // value is paid here. A refusal still closes the panel.
    if (TakeReward()) {
        if (panelQuest) {
            panelQuest->EffectCoin();
        } else {
            GiftFlight flight;
            if (imgGift) flight.from = imgGift->GetTransform().Position();
            PayCoins(valueGift, coin, flight);
        }
    }
    Hide();
}

void PopupOfferClaimX2::Hide() {
    PanelBase::SoundClickExit();
    // Read after TakeReward has set the flag, so the quest panel's claim button goes off once the
    // reward is taken and stays on otherwise.
    if (panelQuest) panelQuest->OnOffBtnClaim(!VariableSystem::IsClaimGiftQuest());
    PanelBase::Hide();
}

}  // namespace Beatclash::UI::HomeUI
