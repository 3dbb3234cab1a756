// The hidden developer panel of the home screen: buttons that change the player's state
// (coins, hearts, a new day, the quests) and switches for test behaviours (the battle's win
// button, automatic play, immortality, no ads, video and mediation test flags). Opened only
// by the gesture on the home screen's heart and coin displays. Every change goes straight to
// the saved state; additions stop at the integer range instead of wrapping.
#pragma once

#include "engine/ui/PointerHandler.h"
#include "ui/home/PanelBase.h"

class StoreCoin;
class StoreHeart;

namespace Beatclash::Platform {
class Button;
class GameObject;
class TextField;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {
class UIHomeManager;
}

namespace Beatclash::DevTools {

class PanelHack : public Platform::CloneableComponent<PanelHack, PanelBase>, public Platform::PointerHandler {
 public:
    static constexpr int HACK_COINS = 20000;
    static constexpr int HACK_HEARTS = 5;
    // A switch's tint while its flag is on (grey) and off (white).
    static constexpr float ON_TINT = 138.0f / 255.0f;

    Platform::GameObject* objChild = nullptr;
    StoreCoin* coin = nullptr;
    StoreHeart* heart = nullptr;
    Platform::Button* btnShow = nullptr;
    Platform::Button* btnAutoPlay = nullptr;
    Platform::Button* btnNoDie = nullptr;
    Platform::Button* btnRemoveADS = nullptr;
    Platform::Button* btnVideoADS = nullptr;
    Platform::Button* btnDimentionADS = nullptr;
    Platform::Button* btnWriteData = nullptr;
    Platform::TextField* txtInput = nullptr;
    float tmp_x = 0.0f;
    float tmp_y = 0.0f;
    float tmp_z = 0.0f;

    void Show() override;
    void Init();
    void Hide() override;

    void OnClickHackCoin();
    void OnClickHackHeart();
    void OnClickNextDay();
    void OnClickFullQuest(bool isState);
    void ResetHack();
    void OnClickExit() { Hide(); }
    void OnClickIsShowBtnWin();
    void OnClickIsAutoPlay();
    void OnClickIsNoDie();
    void OnClickRemoveADS();
    void OnClickVideo();
    void OnClickIsMediationADS();
    void OnClickDebug();
    void OnClickWiteData();

    // The panel's title bar drags its content.
    bool IsInteractable() const override { return true; }
    void OnDrag(const Platform::PointerEventData& eventData) override;

 private:
    static void Tint(Platform::Button* button, bool on);
};

// The hidden panel "panelHack" under `parent`, wired to the home screen's displays.
PanelHack& BuildPanelHack(Platform::GameObject& parent, UI::HomeUI::UIHomeManager& manager);

}  // namespace Beatclash::DevTools
