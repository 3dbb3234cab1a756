// The lucky wheel: eight gift segments on a wheel that turns several full circles and stops
// with the segment drawn by weight under the pointer. A spin is free while a free spin is
// held (the count refills on a timer) and costs a rewarded video otherwise; only free spins
// use one up. Every spin press counts towards the daily wheel quest.
//
// One spin at a time: the guard is held in memory from the press until the gift is settled
// (or the video is refused), whatever happens to the panel meanwhile, and the exit button
// stays off for as long. A press whose video could not be shown leaves the exit live and the
// spin buttons off until the panel is opened again.
//
// A spin is used up when it starts and its gift paid only when collected, so the drawn gift
// is stored with the spin and offered again at every opening until it is collected.
#pragma once

#include "persistence/VariableSystem.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/HomeLinks.h"
#include "ui/home/PanelBase.h"
#include "ui/home/RewardedVideo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Beatclash::Platform {
class Button;
class GameObject;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class ElementLuckyWheel;
class PopupGiftLuckyWheel;

class PanelLuckyWheel : public Platform::CloneableComponent<PanelLuckyWheel, PanelBase> {
 public:
    static constexpr float CIRCLE = 360.0f;
    // Wait between the wheel stopping and the gift pop-up, and before the wheel is idle again.
    static constexpr float POPUP_DELAY = 0.3f;
    static constexpr float IDLE_DELAY = 1.0f;

    HomeLinks links;
    Platform::GameObject* objWheel = nullptr;
    PopupGiftLuckyWheel* popupGiftLuckyWheel = nullptr;
    Platform::Button* btnExit = nullptr;
    Platform::Button* btnSpin = nullptr;  // its first child is the video icon
    Platform::Button* btnSpin_1 = nullptr;
    Platform::Text* txtCountTime = nullptr;
    std::vector<ElementLuckyWheel*> listElementLucky;
    int numberOfGift = 8;
    float timeRotate = 5.0f;
    float numberCircleRotate = 5.0f;
    // Turn progress over the spin's share of time, straight lines between the keys.
    std::vector<std::array<float, 2>> curve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    float angleOfOneGift = 45.0f;
    float currentTime = 0.0f;
    int indexGiftRandom = 0;

    PanelLuckyWheel() = default;
    PanelLuckyWheel(const PanelLuckyWheel& other);

    // Fills the segments and the turn from the content's wheel record.
    void LoadContent();

    void Awake() override;
    void Update() override;

    void Show() override;
    void Init();
    void OnClickSpin();
    void OnClickBackHome();
    // Pays the drawn segment `valueIncres` times over, then idles the wheel a second later.
    void ShowEffectGift(int valueIncres);
    void BackInit();

    // A spin is on: from the press until its gift is settled.
    bool IsSpinning() const { return isSpinning_; }
    // The wheel's turn in degrees, 0..360.
    float WheelAngle() const;

    // "h : m : ss" for `seconds` left, or "m : ss" under an hour; never negative.
    static std::string CountdownText(int seconds);

 private:
    void LayOut();
    void SpinFree(bool usesFreeSpin);
    // A gift drawn by a spin in an earlier run (or before the panel was rebuilt) and never
    // collected: the pop-up opens with it.
    void OfferPendingGift();
    void WheelStopped();
    void SetButtonsInteractable(bool on);
    void CountTimeFreeSpin();

    bool isSpinning_ = false;
    bool spinHeld_ = false;
    std::optional<VariableSystem::WheelGift>
        drawnGift_;  // what the current spin pays  // a spin press whose video never showed, until the next opening
    bool laidOut_ = false;
    int shownFreeSpins_ = -1;
    int shownCountdown_ = -1;
    float startAngle_ = 0.0f;
    float angleWant_ = 0.0f;
    AliveFlag alive_;
};

}  // namespace Beatclash::UI::HomeUI
