// The daily gift: seven day cards, one collectable per calendar day in order, the cycle
// starting again after the seventh. Once today's card is taken a video can bring the next
// one forward to today.
#pragma once

#include "ui/home/HomeLayout.h"
#include "ui/home/HomeLinks.h"
#include "ui/home/PanelBase.h"
#include "ui/home/RewardedVideo.h"

#include <vector>

namespace Beatclash::Platform {
class Button;
}

namespace Beatclash::UI::HomeUI {

class ElementDailyGift;

class PanelDailygift : public Platform::CloneableComponent<PanelDailygift, PanelBase> {
 public:
    // How long the collecting effect keeps the exit button off before the cards redraw.
    static constexpr float COLLECT_EFFECT_SECONDS = 1.5f;

    HomeLinks links;
    std::vector<ElementDailyGift*> listElementDailyGifts;
    Platform::Button* btnExit = nullptr;
    Platform::Button* btnNextDayADS = nullptr;

    PanelDailygift() = default;
    PanelDailygift(const PanelDailygift& other) = default;

    // Fills the cards' gifts from the content's gift record.
    void LoadContent();

    void Show() override;
    void Init();
    void OnClickBackHome();
    void OnOffBtnBackHome(bool isOn);
    void OnClickNextDayADS();
    void NextDay(bool isComplete);

 private:
    bool waitingForVideo_ = false;
    AliveFlag alive_;
};

}  // namespace Beatclash::UI::HomeUI
