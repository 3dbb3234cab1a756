// The pop-ups the gameplay scene shares with the home scene, as this scene shows them: the
// heart pop-up (a heart for a rewarded video), the no-network notice, and the rate prompt
// (a row of stars; the last one asks for a rating).
#pragma once

#include <array>

#include "ui/home/PanelBase.h"

class StoreHeart;

namespace Beatclash::Platform {
class GameObject;
class Image;
class Text;
}

namespace Beatclash::UI::GamePlayUI {

class HeartPopup : public Platform::CloneableComponent<HeartPopup, PanelBase> {
 public:
    int valueHeart = 1;
    Platform::Text* txtValueHeart_Inbutton = nullptr;
    Platform::Text* txtContent = nullptr;
    Platform::GameObject* btnWatch = nullptr;
    StoreHeart* heart = nullptr;

    HeartPopup() = default;
    HeartPopup(const HeartPopup& other) = default;

    void Show() override;
    void OnClickWatch();
    void GetHeart(bool isComplete);
    void OnClickBack();

 private:
    bool videoPending_ = false;
    int opening_ = 0;
};

class NoNetworkPopup : public Platform::CloneableComponent<NoNetworkPopup, PanelBase> {
 public:
    NoNetworkPopup() = default;
    NoNetworkPopup(const NoNetworkPopup& other) = default;
    void Show() override;
    void Hide() override;
    void OnClickBack() { Hide(); }
};

class RatePanel : public Platform::CloneableComponent<RatePanel, PanelBase> {
 public:
    static constexpr int STARS = 5;
    std::array<Platform::Image*, STARS> listElementRate{};
    Platform::GameObject* btnBackHome = nullptr;

    RatePanel() = default;
    RatePanel(const RatePanel& other) = default;

    void Show() override;
    void CheckAmountStarRate(int indexStar);
    void OnClickBackHome();

 private:
    bool chosen_ = false;
};

}  // namespace Beatclash::UI::GamePlayUI
