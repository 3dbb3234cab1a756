// The home scene's manager: which panel is on screen (the hub or one feature at a time), the
// coin-and-heart bar shown or hidden with it, the watch that tells an offline player once,
// and the hidden developer gesture on the bar's heart and coin displays.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/TimedTasks.h"

class PanelBase;
class StoreCoin;
class StoreHeart;
class ObjectCurrency;

namespace Beatclash::Platform {
class GameObject;
class RectTransform;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PanelHomeUI;
class PopupGetHeart;
class PopupListSongFreemode;
class PopupListSongStoryMode;
class PopupNoNetwork;

class UIHomeManager : public Platform::CloneableComponent<UIHomeManager> {
 public:
    static inline Platform::SingletonSlot<UIHomeManager> instance;

    // The developer gesture: this many heart taps, then this many coin taps, each coin tap
    // within RESET_CLICK_SECONDS of the last heart tap (each heart tap schedules the reset).
    static constexpr int HACK_HEART_TAPS = 3;
    static constexpr int HACK_COIN_TAPS = 2;
    static constexpr double RESET_CLICK_SECONDS = 3.0;
    // The setting that turns the gesture off.
    static constexpr const char* DEVELOPER_PANEL_SETTING = "developerPanel";

    PanelHomeUI* panelHomeUI = nullptr;
    PanelBase* panelSetting = nullptr;
    PanelBase* panelDailygift = nullptr;
    PanelBase* panelQuest = nullptr;
    PanelBase* panelLuckyWheel = nullptr;
    PanelBase* panelShopSkin = nullptr;
    Platform::GameObject* panelCoinHeart = nullptr;
    PanelBase* panelHack = nullptr;
    PanelBase* panelRate = nullptr;
    PanelBase* panelMoreGames = nullptr;
    PopupListSongFreemode* popupListSongFreeMode = nullptr;
    PopupListSongStoryMode* popupListSongStoryMode = nullptr;
    PanelBase* popupNotEnough = nullptr;
    PopupNoNetwork* popupNoNetwork = nullptr;
    PopupGetHeart* popupGetHeart = nullptr;
    StoreCoin* coin = nullptr;
    StoreHeart* heart = nullptr;
    ObjectCurrency* objectCurrency = nullptr;
    Platform::RectTransform* parentSpawnCoin = nullptr;
    int countClickHeart = 0;
    int countClickCoin = 0;

    // Opens the not-enough pop-up (0 coins, 1 hearts) for a display; set by whoever builds
    // that pop-up into the scene.
    std::function<void(int typeNotEnough, StoreCoin* storeCoin, Platform::RectTransform* parentSpawnCoin)>
        showPopupNotEnough;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowPanelHomeUI();
    void ShowListSong();
    void ShowPanelSetting();
    void ShowPanelDailyGift();
    void ShowPanelQuest();
    void ShowPanelLuckyWheel();
    void ShowPanelShopSkin();
    void ShowPanelRate();
    void ShowPanelMoreGames();
    void ShowPopupGetHeart();
    void ShowPopupNotEnough(int typeNotEnough, StoreCoin* storeCoin, Platform::RectTransform* parentSpawnCoin);
    void ShowPanelHack();

    void OnClickHeartHack();
    void OnClickCoinHack();
    void ResetClick();
    void OnClickResetClick() { ResetClick(); }

    // Starts the menu music unless it is already playing.
    static void StartHomeMusic();

 private:
    // Shows a feature panel over a hidden hub; a panel not in this scene is logged.
    void ShowFeature(PanelBase* panel, const char* name, bool hideCurrency);
    void SetCurrencyShown(bool shown);

    double nextNetworkCheck_ = 0.0;
    Platform::TaskHandle resetClickTask_{};
};

}  // namespace Beatclash::UI::HomeUI
