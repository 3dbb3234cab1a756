/*
 * Runs the pop-up from opening to payout. ShowPopup picks the title and the button for what is
 * missing, OnClickAdsCoin asks for the video, and the answer comes back through
 * CallBackRewardCoin, which pays and closes. Two fields keep a late or repeated answer from
 * paying: opening_ ties an answer to the opening that asked, and videoPending_ lets one answer
 * through. BuildPopupNotEnough assembles the objects and wires the buttons to these methods.
 */
#include "ui/gameplay/PopupNotEnough.h"

#include "economy/ActionHelper.h"
#include "economy/CoinRules.h"
#include "economy/StoreCoin.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "ui/gameplay/GameplaySound.h"
#include "ui/gameplay/GameplayWidgets.h"
#include "ui/home/EscapeBack.h"

namespace Beatclash::UI {

namespace Sound = GamePlayUI::Sound;

void PopupNotEnough::ShowPopup(TypeNotEnough typeNotEnough, StoreCoin* coinDisplay,
                               Platform::RectTransform* spawnFrom) {
    storeCoin = coinDisplay;
    parentSpawnCoin = spawnFrom;
    // An answer asked for under opening 3 is dropped once this reaches 4, so the pending flag can
    // be cleared here and the video button enabled again below.
    ++opening_;
    videoPending_ = false;
    Platform::Localization& words = Platform::Localization::Instance();
    const bool heart = typeNotEnough == TypeNotEnough::Heart;
    const bool coin = typeNotEnough == TypeNotEnough::Coin;
    if (txtNotEnough) {
        txtNotEnough->SetText(heart  ? words.TranslateUpper("Not Enough Heart")
                              : coin ? words.TranslateUpper("Not Enough Coin")
                                     : std::string());
    }
    if (txtValueAdsCoin) {
        txtValueAdsCoin->SetText("+ " + std::to_string(valueCoinAds));
        txtValueAdsCoin->GetGameObject().SetActive(coin);
    }
    if (btnAdsCoin) {
        btnAdsCoin->SetActive(coin);
        if (auto* button = btnAdsCoin->GetComponent<Platform::Button>()) button->SetInteractable(true);
    }
    if (btnHeart) btnHeart->SetActive(heart);
    Sound::ShowPopup();
    Show();
}

void PopupNotEnough::OnClickAdsCoin() {
    if (videoPending_) return;
    Sound::Click();
    // Set before the request, because CallBackRewardCoin ignores an answer that finds it false,
    // even one arriving before ShowRewardAds returns.
    videoPending_ = true;
    if (auto* button = btnAdsCoin ? btnAdsCoin->GetComponent<Platform::Button>() : nullptr)
        button->SetInteractable(false);
    const int asked = opening_;
    const bool shown = ActionHelper::ShowRewardAds("GetCoinWhenNotEnough", 0, [this, asked](bool isComplete) {
        if (asked != opening_) return;  // an answer for an earlier opening
        CallBackRewardCoin(isComplete);
    });
    // No video was shown and none will answer: the video button is live again.
    if (!shown) {
        videoPending_ = false;
        if (auto* button = btnAdsCoin ? btnAdsCoin->GetComponent<Platform::Button>() : nullptr)
            button->SetInteractable(true);
    }
}

void PopupNotEnough::CallBackRewardCoin(bool isComplete) {
    // One request pays at most once: the first answer clears the flag and a second stops here. An
    // incomplete video pays nothing and leaves the pop-up open for another try.
    if (!videoPending_) return;
    videoPending_ = false;
    if (!isComplete) {
        if (auto* button = btnAdsCoin ? btnAdsCoin->GetComponent<Platform::Button>() : nullptr)
            button->SetInteractable(true);
        return;
    }
    CoinRules::AddCoinsNotEarned(valueCoinAds);
    ActionHelper::LogRewardShow("GetCoinWhenNotEnough_", "InHome");
    // The coins are already added at this point; this part only concerns the display. With a spawn
    // point the coins fly to it, without one it is just refreshed, and with no display the payout
    // still stands.
    if (storeCoin && parentSpawnCoin) {
        storeCoin->SpawnCoinRandomPosition({0.0f, 0.0f}, parentSpawnCoin, {40.0f, 40.0f}, {70.0f, 70.0f}, valueCoinAds,
                                           10, 1.0f, 0.1f, true);
    } else if (storeCoin) {
        storeCoin->InitCoin();
    }
    Hide();
}

void PopupNotEnough::OnClickGetHeart() {
    Sound::Click();
    Hide();
    // Calling an empty std::function would throw, hence the test.
    if (showPopupGetHeart) showPopupGetHeart();
}

void PopupNotEnough::OnClickHide() {
    Sound::Click();
    ++opening_;  // a video still pending pays nothing once the pop-up is closed
    videoPending_ = false;
    Hide();
}

}  // namespace Beatclash::UI

namespace Beatclash::UI {

PopupNotEnough& BuildPopupNotEnough(Platform::GameObject& parent, std::function<void()> showPopupGetHeart) {
    using namespace GamePlayUI::Widgets;
    Platform::GameObject& object = FullScreen(parent, "popupNotEnough");
    auto& popup = object.AddComponent<PopupNotEnough>();
    popup.showPopupGetHeart = std::move(showPopupGetHeart);
    Backdrop(object, 0.6f);
    Platform::GameObject& frame = Frame(object, {0, 0}, {600, 440});
    popup.txtNotEnough = &Label(frame, "txtNotEnough", "", {0, 120}, {560, 70}, 44.0f, GOLD);
    popup.btnAdsCoin = &MakeButton(frame, "btnAdsCoin", ART + "button_green.svg", {0, -20}, {380, 110},
                                   [&popup] { popup.OnClickAdsCoin(); });
    Picture(*popup.btnAdsCoin, "imgVideo", ART + "video_icon.svg", {-130, 4}, {60, 60});
    popup.txtValueAdsCoin = &Label(*popup.btnAdsCoin, "txtValueAdsCoin", "", {30, 4}, {240, 70}, 44.0f);
    // Both buttons share one place and size, since ShowPopup activates at most one of them.
    popup.btnHeart = &MakeButton(
        frame, "btnHeart", ART + "button_orange.svg", {0, -20}, {380, 110}, [&popup] { popup.OnClickGetHeart(); },
        Term("Get hearts"), 38.0f);
    Platform::GameObject& hide = MakeButton(
        frame, "btnHide", ART + "button_pink.svg", {0, -150}, {260, 90}, [&popup] { popup.OnClickHide(); },
        Term("Close"), 34.0f);
    if (auto* button = hide.GetComponent<Platform::Button>()) HomeUI::MarkEscapeBack(*button);
    // Starts hidden with an empty title and amount; ShowPopup writes both before it calls Show.
    object.SetActive(false);
    return popup;
}

}  // namespace Beatclash::UI
