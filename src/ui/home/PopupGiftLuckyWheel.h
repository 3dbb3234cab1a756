// The lucky wheel's gift pop-up: the won gift, collected once or doubled after a rewarded
// video. Each opening pays at most once; a double whose video is not watched keeps the pop-up
// open with the plain collect still there.
//
// The content springs open from nothing over half a second, so its buttons are not yet where
// the player aims: the pop-up itself takes a press that lands on it (the dim behind the
// content, or the content around the buttons) at the place where a claim button stands once
// open, and presses that button. Without it a claim pressed while the pop-up opens could be
// lost, leaving the pop-up up and the wheel's exit off.
#pragma once

#include "engine/ui/PointerHandler.h"
#include "persistence/DataEnums.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/PanelBase.h"
#include "ui/home/RewardedVideo.h"

#include <memory>
#include <string>

namespace Beatclash::Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PanelLuckyWheel;

class PopupGiftLuckyWheel : public Platform::CloneableComponent<PopupGiftLuckyWheel, PanelBase>,
                            public Platform::PointerHandler {
 public:
    Platform::Image* imgGift = nullptr;
    Platform::Text* txtGift = nullptr;
    Platform::GameObject* obj = nullptr;  // the content, popping in on opening
    std::string sprHeartGift = "art/icons/heart.svg";
    std::string sprCoinGift = "art/icons/coin_pile.svg";
    PanelLuckyWheel* panelLuckyWheel = nullptr;
    Platform::Button* btnClaim = nullptr;
    Platform::Button* btnClaimX2 = nullptr;
    int valueGift = 0;

    void ShowPopup(Data::TypeGiftLuckyWheel typeGift, int valueGift, int indexTape);
    void OnClickClam();
    void OnClickClamX2();

    // Paid already in this opening, or a doubling video is on its way.
    bool IsSettled() const { return settled_; }
    bool IsWaitingForVideo() const { return waitingForVideo_; }

    // Presses on the pop-up outside its buttons: a press and release both on a claim
    // button's place once open press that button.
    bool IsInteractable() const override { return true; }
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;

 private:
    // The claim button whose place with the content fully open holds `canvasPoint`.
    Platform::Button* ClaimButtonAt(Platform::Vec2 canvasPoint) const;

    void SetButtonsInteractable(bool on);
    void Settle(int multiplier);

    bool settled_ = false;
    bool waitingForVideo_ = false;
    Platform::Button* pressed_ = nullptr;
    AliveFlag alive_;
};

}  // namespace Beatclash::UI::HomeUI
