// The lucky-coin bonus after a win: an arrow swings over seven multiplier zones. The plain
// claim pays the reward; the video claim stops the arrow and, once the video has been
// watched, pays the reward times the zone under it. Either pays once per opening; the coins
// fly into the coin display, and four seconds later the win summary opens.
#pragma once

#include <array>
#include <string>

#include "engine/core/TweenManager.h"
#include "persistence/DataEnums.h"
#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {
class PanelWin;
}

class PanelLuckyCoin : public Beatclash::Platform::CloneableComponent<PanelLuckyCoin, PanelBase> {
 public:
    // The arrow takes this long for one pass over the bar.
    static constexpr float SWING_SECONDS = 0.7f;
    static constexpr float COUNT_SECONDS = 1.5f;
    static constexpr float CLOSE_AFTER_COINS = 4.0f;
    static constexpr int VIBRATE_MS = 15;
    static constexpr int VIBRATE_AMPLITUDE = 10;

    Beatclash::UI::GamePlayUI::PanelWin* panelWin = nullptr;
    Beatclash::Platform::RectTransform* imgArrowLuckyWin = nullptr;
    std::array<Beatclash::Platform::GameObject*, 7> listObjFrameChoose{};
    Beatclash::Platform::GameObject* objLuckyWin = nullptr;
    Beatclash::Platform::Text* txtCoinBtnAds = nullptr;
    Beatclash::Platform::GameObject* btnAds = nullptr;
    Beatclash::Platform::RectTransform* imgCoinBtnAds = nullptr;
    Beatclash::Platform::Text* txtCoinGift = nullptr;
    Beatclash::Platform::RectTransform* imgCoinGift = nullptr;
    Beatclash::Platform::GameObject* btnBack = nullptr;
    bool isChangeTextADS = false;
    int valueADSIncress = 1;
    int valueCoin = 0;
    int valueAds = 0;
    Beatclash::Data::NameMode typeMode = Beatclash::Data::NameMode::FreeMode;
    std::string nameSong;
    int levelCurrent = 0;
    float timeTotal = 1.5f;

    PanelLuckyCoin() = default;
    PanelLuckyCoin(const PanelLuckyCoin& other) = default;

    void Update() override;

    void ShowPanel(int valueCoin);
    void OnClickBack();
    void OnClickADS();
    void Reward(bool isComplete);
    void VisualCoin(int valueADSIncress);
    void OnOffFrameChooseObjectLuckyWin(int idObj);
    void VibrationWhenArrowMove();
    void Hide() override;

    // Follows the arrow at `x`: the zone's multiplier, its highlight and the video amount.
    void FollowArrow(float x);
    bool IsPaid() const { return paid_; }
    bool IsVideoPending() const { return videoPending_; }
    int ShownZone() const { return shownZone_; }

 private:
    void SetButtonsInteractable(bool on);

    Beatclash::Platform::TweenHandle swing_;
    int shownZone_ = -1;
    int opening_ = 0;
    bool paid_ = false;
    bool videoPending_ = false;
};
