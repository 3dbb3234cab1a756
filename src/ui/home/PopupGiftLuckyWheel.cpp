/*
 * Runs one opening of the gift pop-up. ShowPopup clears the two flags and turns both claim buttons
 * on; a claim then settles at once or waits for a rewarded video, and Settle hands the multiplier
 * to the wheel panel and hides the pop-up. The pointer handlers end in a button's own Click, so
 * early presses need no payment path of their own.
 */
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
    // Another gift type keeps the sprite the image already had, while the text still shows the new
    // amount.
    if (imgGift) {
        if (typeGift == TypeGiftLuckyWheel::Heart)
            imgGift->SetSprite(std::string_view(sprHeartGift));
        else if (typeGift == TypeGiftLuckyWheel::Coin)
            imgGift->SetSprite(std::string_view(sprCoinGift));
    }
}

Button* PopupGiftLuckyWheel::ClaimButtonAt(Vec2 canvasPoint) const {
    if (!obj) return nullptr;
    const Transform& content = obj->transform;
    // The content's present position and rotation with the scale forced to 1, so the result is the
    // same however far the opening tween has got.
    const Matrix2D open =
        content.ParentWorldMatrix() * Matrix2D::TRS(content.LocalPosition(), content.LocalRotation(), {1.0f, 1.0f});
    for (Button* button : {btnClaim, btnClaimX2}) {
        if (!button) continue;
        const Transform& place = button->GetTransform();
        // A button directly on the content; another one has no fixed place to aim at.
        if (!place.Rect() || place.Parent() != &content) continue;
        const Matrix2D world = open * place.LocalMatrix();
        // A button scaled to nothing has no inverse matrix to test with.
        if (world.Determinant() == 0.0f) continue;
        // The point is taken into the button's own space, so a button that is itself scaled or
        // rotated is still tested against its plain rectangle.
        if (place.Rect()->LocalRect().Contains(world.Inverse().Multiply(canvasPoint))) return button;
    }
    return nullptr;
}

void PopupGiftLuckyWheel::OnPointerDown(const PointerEventData& data) { pressed_ = ClaimButtonAt(data.position); }

void PopupGiftLuckyWheel::OnPointerUp(const PointerEventData& data) {
    // The remembered press is cleared before the click, so one press serves one release. Pressing
    // on btnClaim and letting go on btnClaimX2 clicks neither.
    Button* pressed = pressed_;
    pressed_ = nullptr;
    // Click checks that the button is live: a pop-up already settled or waiting for a video
    // takes nothing.
    if (pressed && ClaimButtonAt(data.position) == pressed) pressed->Click();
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
    // Set before Show is called: an answer that comes back during the call then clears it, instead
    // of being overwritten and leaving both claims blocked.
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
