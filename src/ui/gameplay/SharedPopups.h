// The pop-ups the gameplay scene shares with the home scene, as this scene shows them: the
// heart pop-up (a heart for a rewarded video) and the no-network notice.
#pragma once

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

}  // namespace Beatclash::UI::GamePlayUI
