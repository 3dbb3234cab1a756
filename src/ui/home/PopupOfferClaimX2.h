// The daily quest reward's offer: take the coins once, double them after a rewarded video, or
// close it (which takes the plain reward). Each opening pays once: after the payment every
// button is inert, a second double does not double again, and a reward already taken today
// is refused.
#pragma once

#include "ui/home/HomeLayout.h"
#include "ui/home/PanelBase.h"
#include "ui/home/RewardedVideo.h"

#include <string>

class StoreCoin;

namespace Beatclash::Platform {
class Button;
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PanelQuest;

class PopupOfferClaimX2 : public Platform::CloneableComponent<PopupOfferClaimX2, PanelBase> {
 public:
    // How long the paid offer stays on screen while its coins fly.
    static constexpr float CLOSE_DELAY = 1.5f;

    Platform::Image* imgGift = nullptr;
    Platform::Text* txtValueGift = nullptr;
    StoreCoin* coin = nullptr;
    PanelQuest* panelQuest = nullptr;
    Platform::Button* btnClaim = nullptr;
    Platform::Button* btnClaimX2 = nullptr;
    Platform::Button* btnExit = nullptr;
    int valueGift = 100;
    int subValue = 2;

    PopupOfferClaimX2() = default;
    PopupOfferClaimX2(const PopupOfferClaimX2& other) = default;

    void ShowPopup(const std::string& sprite, int value, int val);
    void OnClickClaim();
    void OnClickClaimX2();
    // Pays valueGift × the multiplier when complete; nothing otherwise.
    void Claim(bool isComplete, int multiplier);
    void OnClickExit();
    void Hide() override;

    bool IsPaid() const { return paid_; }

 private:
    // Marks the reward taken; false when it already was (or this opening already paid).
    bool TakeReward();
    void SetButtonsInteractable(bool on);

    bool paid_ = false;
    bool waitingForVideo_ = false;
    AliveFlag alive_;
};

}  // namespace Beatclash::UI::HomeUI
