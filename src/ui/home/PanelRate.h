// The rate panel: a row of stars the player taps to rate the game. The first star chosen wins
// (a second tap in the closing second does nothing); any star records that the player has
// rated, so the game stops asking; the top star asks for the store's rating page. The panel
// closes itself a second later. It is built under any parent, so the home scene and the
// battle's results both show it.
#pragma once

#include "ui/home/PanelBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Beatclash::Platform {
class Button;
class GameObject;
class Image;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class ElementRate;

class PanelRate : public Platform::CloneableComponent<PanelRate, PanelBase> {
 public:
    static constexpr float CLOSE_DELAY = 1.0f;

    Platform::Button* btnBackHome = nullptr;
    std::vector<ElementRate*> listElementRate;  // left to right
    Platform::Image* imgPlayer = nullptr;
    std::string sprPlayer = "art/icons/player_normal.svg";
    // Where the panel returns on closing (the home scene opens its hub); nothing when unset.
    std::function<void()> onClosed;
    // The store's rating request; unset, the top star logs that there is no store page.
    std::function<void()> rateInApp;

    PanelRate() = default;
    PanelRate(const PanelRate& other) = default;

    void Show() override;
    void CheckAmountStarRate(int indexStar);
    void OnClickBackHome();

    bool HasChosen() const { return chosen_; }

 private:
    bool chosen_ = false;
};

// Builds the panel (hidden) as a child "panelRate" of `parent`, an interface object.
PanelRate& BuildPanelRate(Platform::GameObject& parent);

}  // namespace Beatclash::UI::HomeUI
