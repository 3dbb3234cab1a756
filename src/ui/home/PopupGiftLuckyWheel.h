// The lucky wheel's gift pop-up: the won gift, collected once or doubled after a rewarded
// video. Each opening pays at most once; a double whose video is not watched keeps the pop-up
// open with the plain collect still there.
#pragma once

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

class PopupGiftLuckyWheel : public Platform::CloneableComponent<PopupGiftLuckyWheel, PanelBase> {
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

 private:
    void SetButtonsInteractable(bool on);
    void Settle(int multiplier);

    bool settled_ = false;
    bool waitingForVideo_ = false;
    AliveFlag alive_;
};

}  // namespace Beatclash::UI::HomeUI
