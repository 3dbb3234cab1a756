// The hub: a button per mode and feature, each feature with a badge (its second child) that
// shows, bouncing, when there is something to collect. Every showing resets the daily
// quests on a new day, marks the log-in quest done and refreshes the badges.
#pragma once

#include <array>

#include "engine/core/TweenManager.h"
#include "ui/home/PanelBase.h"

class StoreCoin;

namespace Beatclash::Platform {
class Button;
class Image;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PanelHomeUI : public Platform::CloneableComponent<PanelHomeUI, PanelBase> {
 public:
    static constexpr float BOUNCE_SCALE = 1.2f;
    static constexpr float BOUNCE_SECONDS = 0.3f;
    static constexpr float BOUNCE_DELAY = 2.0f;

    Platform::Button* btnDailyGift = nullptr;
    Platform::Button* btnLuckyWheel = nullptr;
    Platform::Button* btnDailyQuest = nullptr;
    Platform::Button* btnShopSkin = nullptr;
    Platform::Button* btnStoryMode = nullptr;
    Platform::Image* imgIconGame = nullptr;
    StoreCoin* storeCoin = nullptr;

    PanelHomeUI() = default;
    PanelHomeUI(const PanelHomeUI& other) : CloneableComponent(other) { bounces_ = {}; }

    void OnEnable() override;
    void ShowPanel();
    // Shows or hides every badge from the saved state.
    void ConfigUIGame();

    // When each badge shows (read from the saved state and the catalogue).
    static bool BadgeStoryMode();
    // The next daily-gift card may be collected (the gift's own rule, the year included).
    static bool BadgeDailyGift();
    static bool BadgeLuckyWheel();
    static bool BadgeDailyQuest();
    static bool BadgeShopSkin();

    void OnClickPlayFree();
    void OnClickStoryMode();
    void OnClickSetting();
    void OnClickDailyGift();
    void OnClickQuest();
    void OnClickLuckyWheel();
    void OnClickShopSkin();
    void OnClickRate();
    void OnClickMoregames();
    void OnClickMoreGamesList();
    // Saves everything and leaves the game with exit code 0.
    void OnClickQuit();

    // The bounce of a badged button: wait, grow to 1.2 with a bounce, snap back, again, until
    // the hub is hidden; off sets the scale to 1.
    void EffectScaleButton(Platform::Button* button, bool on);
    void OnCloned(const Platform::CloneMap& copies) override;

 private:
    void SetBadge(Platform::Button* button, bool shown, bool bounce);
    void Bounce(Platform::Button& button, int slot);
    int SlotOf(const Platform::Button* button) const;

    std::array<Platform::TweenHandle, 5> bounces_{};
};

}  // namespace Beatclash::UI::HomeUI
