#include "ui/home/PopupGiftLuckyWheel.h"

#include "economy/ActionHelper.h"
#include "engine/core/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/PanelLuckyWheel.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using Data::TypeGiftLuckyWheel;

void PopupGiftLuckyWheel::ShowPopup(TypeGiftLuckyWheel typeGift, int value, int /*indexTape*/) {
    settled_ = false;
    waitingForVideo_ = false;
    valueGift = value;
    PanelBase::Show();
    SetButtonsInteractable(true);
    if (obj)
        Engine::Current().Tweens().Scale(obj->transform, 1.0f, 0.5f).From(Vec2{0.0f, 0.0f}).SetEase(Ease::OutBounce);
    PanelBase::SoundShowPopup();
    if (txtGift) txtGift->SetText("+" + std::to_string(value));
    if (imgGift) {
        if (typeGift == TypeGiftLuckyWheel::Heart)
            imgGift->SetSprite(std::string_view(sprHeartGift));
        else if (typeGift == TypeGiftLuckyWheel::Coin)
            imgGift->SetSprite(std::string_view(sprCoinGift));
    }
}

void PopupGiftLuckyWheel::SetButtonsInteractable(bool on) {
    if (btnClaim) btnClaim->SetInteractable(on);
    if (btnClaimX2) btnClaimX2->SetInteractable(on);
}

void PopupGiftLuckyWheel::Settle(int multiplier) {
    if (settled_) return;
    settled_ = true;
    SetButtonsInteractable(false);
    if (panelLuckyWheel) panelLuckyWheel->ShowEffectGift(multiplier);
    Hide();
}

void PopupGiftLuckyWheel::OnClickClam() {
    if (settled_ || waitingForVideo_) return;
    PanelBase::SoundClick();
    Settle(1);
}

void PopupGiftLuckyWheel::OnClickClamX2() {
    if (settled_ || waitingForVideo_) return;
    PanelBase::SoundClick();
    waitingForVideo_ = true;
    SetButtonsInteractable(false);
    const bool shown = RewardedVideo::Show(
        "Lucky_Wheel", 0,
        [this](bool watched) {
            waitingForVideo_ = false;
            if (settled_) return;
            if (!watched) {
                SetButtonsInteractable(true);
                return;
            }
            ActionHelper::LogRewardShow("Reward_X2_Coin_Lucky_Wheel", "Home_UI");
            Settle(2);
        },
        alive_.Watch());
    // No video was shown: the pop-up stays open with both claims live.
    if (!shown) {
        waitingForVideo_ = false;
        SetButtonsInteractable(true);
    }
}

}  // namespace Beatclash::UI::HomeUI
