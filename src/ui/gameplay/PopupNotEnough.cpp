#include "ui/gameplay/PopupNotEnough.h"

#include "economy/ActionHelper.h"
#include "economy/CoinRules.h"
#include "economy/StoreCoin.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/gameplay/GameplaySound.h"

namespace Beatclash::UI {

namespace Sound = GamePlayUI::Sound;

void PopupNotEnough::ShowPopup(TypeNotEnough typeNotEnough, StoreCoin* coinDisplay, Platform::RectTransform* spawnFrom) {
    storeCoin = coinDisplay;
    parentSpawnCoin = spawnFrom;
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
    videoPending_ = true;
    if (auto* button = btnAdsCoin ? btnAdsCoin->GetComponent<Platform::Button>() : nullptr) button->SetInteractable(false);
    const int asked = opening_;
    ActionHelper::ShowRewardAds("GetCoinWhenNotEnough", 0, [this, asked](bool isComplete) {
        if (asked != opening_) return;  // an answer for an earlier opening
        CallBackRewardCoin(isComplete);
    });
}

void PopupNotEnough::CallBackRewardCoin(bool isComplete) {
    if (!videoPending_) return;
    videoPending_ = false;
    if (!isComplete) {
        if (auto* button = btnAdsCoin ? btnAdsCoin->GetComponent<Platform::Button>() : nullptr) button->SetInteractable(true);
        return;
    }
    CoinRules::AddCoinsNotEarned(valueCoinAds);
    ActionHelper::LogRewardShow("GetCoinWhenNotEnough_", "InHome");
    if (storeCoin && parentSpawnCoin) {
        storeCoin->SpawnCoinRandomPosition({0.0f, 0.0f}, parentSpawnCoin, {40.0f, 40.0f},
                                           {70.0f, 70.0f}, valueCoinAds, 10, 1.0f, 0.1f, true);
    } else if (storeCoin) {
        storeCoin->InitCoin();
    }
    Hide();
}

void PopupNotEnough::OnClickGetHeart() {
    Sound::Click();
    Hide();
    if (showPopupGetHeart) showPopupGetHeart();
}

void PopupNotEnough::OnClickHide() {
    Sound::Click();
    ++opening_;  // a video still pending pays nothing once the pop-up is closed
    videoPending_ = false;
    Hide();
}

}  // namespace Beatclash::UI
