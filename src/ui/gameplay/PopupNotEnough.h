// The not-enough pop-up shared by the home and gameplay scenes: coins or hearts are
// missing. For coins it offers a rewarded video that pays `valueCoinAds` (not counted as
// earnings), flown into the coin display it was opened with; for hearts it leads to the
// heart pop-up of whichever scene is running.
#pragma once

#include <functional>

#include "ui/home/PanelBase.h"

class StoreCoin;

namespace Beatclash::Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI {

enum class TypeNotEnough : int { Coin = 0, Heart = 1 };

class PopupNotEnough : public Platform::CloneableComponent<PopupNotEnough, PanelBase> {
 public:
    Platform::Text* txtNotEnough = nullptr;
    Platform::Text* txtValueAdsCoin = nullptr;
    Platform::GameObject* btnAdsCoin = nullptr;
    Platform::GameObject* btnHeart = nullptr;
    int valueCoinAds = 200;
    StoreCoin* storeCoin = nullptr;
    Platform::RectTransform* parentSpawnCoin = nullptr;
    // Opens the heart pop-up of the scene that shows this one.
    std::function<void()> showPopupGetHeart;

    PopupNotEnough() = default;
    PopupNotEnough(const PopupNotEnough& other) = default;

    void ShowPopup(TypeNotEnough typeNotEnough, StoreCoin* storeCoin, Platform::RectTransform* parentSpawnCoin);
    void OnClickAdsCoin();
    void CallBackRewardCoin(bool isComplete);
    void OnClickGetHeart();
    void OnClickHide();

    bool IsVideoPending() const { return videoPending_; }

 private:
    bool videoPending_ = false;
    int opening_ = 0;  // counts openings, so a video answer is paid only to the one that asked
};

}  // namespace Beatclash::UI

namespace Beatclash::UI {

// Builds the pop-up (hidden) as a child "popupNotEnough" of `parent`, an interface object
// over the scene; `showPopupGetHeart` opens that scene's heart pop-up.
PopupNotEnough& BuildPopupNotEnough(Platform::GameObject& parent, std::function<void()> showPopupGetHeart);

}  // namespace Beatclash::UI
