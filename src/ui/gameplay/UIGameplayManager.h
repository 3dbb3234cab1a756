// The gameplay scene's interface manager: it picks the stage background, owns the scene's
// panels and pop-ups, pauses the battle (by button, key, focus loss or suspension) while a
// battle runs, decides after a result whether the rate and cross-promotion prompts appear,
// watches the network, and offers the operations the battle's hand-offs and the results
// screens call.
#pragma once

#include <string_view>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class PanelBase;
class PanelLuckyCoin;

namespace Beatclash::Platform {
class Camera;
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {
class Song;
}

namespace Beatclash::UI {
class PopupNotEnough;
}

namespace Beatclash::UI::GamePlayUI {

class PanelPause;
class PanelWin;
class PanelLose;
class PanelNextSong;
class PanelPush;

class UIGameplayManager : public Platform::CloneableComponent<UIGameplayManager> {
 public:
    static inline Platform::SingletonSlot<UIGameplayManager> instance;
    // After the battle's display has been brought up to date each frame.
    static constexpr int UPDATE_ORDER = 700;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    Platform::GameObject* btnPause = nullptr;
    Platform::GameObject* objectCurrency = nullptr;
    std::vector<Platform::GameObject*> arrBg;
    PanelWin* panelWin = nullptr;
    PanelLose* panelLose = nullptr;
    PanelNextSong* panelNextSong = nullptr;
    PanelPause* panelPause = nullptr;
    PanelBase* panelRate = nullptr;
    PanelPush* panelPush = nullptr;
    PanelBase* popupNoNetwork = nullptr;
    PanelBase* popupGetHeart = nullptr;
    UI::PopupNotEnough* popupNotEnough = nullptr;
    Platform::Camera* mainCam = nullptr;
    Platform::GameObject* objInforSong = nullptr;
    Platform::GameObject* PanelInforSong = nullptr;
    Platform::GameObject* txtDifficul = nullptr;
    Platform::GameObject* LoadingAdsPanel = nullptr;
    Platform::GameObject* btnHackWin = nullptr;
    GamePlay::Song* song = nullptr;

    UIGameplayManager() = default;
    UIGameplayManager(const UIGameplayManager& other) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    void ShowWin();
    void ShowLose();
    void ShowNextSong();
    void OnClickShowPause();
    void OnClickBackHome();
    void ShowPopupGetHeart();
    void ShowLoadingAdsPanel(bool isShow);
    void HideShowPanelInforSong(bool show);
    float GetAspectCamera() const;
    void OnClickWinHack();

    void RandomBackground();
    // Which of the three random backgrounds (1-3) a battle of `song` shows for a draw of 0-2.
    static int RandomBackgroundIndex(int draw, std::string_view song);
    void CheckRate();
    void CheckPush();

    // A pause is taken only while a battle runs: after its start, before its end or the
    // player's death, and while no pause or result panel is open.
    bool CanPause() const;
    // Any result panel (win, lose, next song) on screen.
    bool IsResultShown() const;
    bool IsPausePanelShown() const;

 private:
    void PauseForFocus();
    void ShowResultChrome();
    void ShowBackground(int index);
    void ShowBackgroundsNamed(const std::string& name);

    bool isVideo_ = false;
    double nextNetworkCheck_ = 0.0;
};

}  // namespace Beatclash::UI::GamePlayUI
