/*
 * Two pop-ups built on PanelBase's show and hide. The heart pop-up asks for a rewarded video and
 * pays the hearts in the answer callback. Opening it and leaving it by the back button both raise
 * opening_, so an answer meant for an earlier opening is dropped. videoPending_ holds back a
 * second request while one is out, and the first answer clears it, so one request pays at most
 * once.
 */
#include "ui/gameplay/SharedPopups.h"

#include "economy/ActionHelper.h"
#include "economy/StoreHeart.h"
#include "persistence/VariableSystem.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "ui/gameplay/GameplaySound.h"

namespace Beatclash::UI::GamePlayUI {

void HeartPopup::Show() {
    Sound::ShowPopup();
    ++opening_;
    videoPending_ = false;
    if (btnWatch) {
        if (auto* button = btnWatch->GetComponent<Platform::Button>()) button->SetInteractable(true);
    }
    Platform::Localization& words = Platform::Localization::Instance();
    if (txtValueHeart_Inbutton) txtValueHeart_Inbutton->SetText("+" + std::to_string(valueHeart));
    if (txtContent) {
        const std::string second = words.TranslateUpper("Watch a video to get one.");
        txtContent->SetText(VariableSystem::StoreHeart() <= 0 ? words.TranslateUpper("You are out of hearts.") + "\n" + second
                                                              : second);
    }
    PanelBase::Show();
}

void HeartPopup::OnClickWatch() {
    if (videoPending_) return;
    Sound::Click();
    videoPending_ = true;
    if (auto* button = btnWatch ? btnWatch->GetComponent<Platform::Button>() : nullptr) button->SetInteractable(false);
    // The callback keeps this number by value: asked in opening 3 and left by the back button, the
    // counter stands at 4, so the late answer is ignored.
    const int asked = opening_;
    ActionHelper::ShowRewardAds("GetHeart_InHome", VariableSystem::LevelCurrent(), [this, asked](bool isComplete) {
        if (asked == opening_) GetHeart(isComplete);
    });
}

void HeartPopup::GetHeart(bool isComplete) {
    if (!videoPending_) return;
    videoPending_ = false;
    if (!isComplete) {
        // A video that was not completed leaves the pop-up open with its button usable again, so
        // the player can retry.
        if (auto* button = btnWatch ? btnWatch->GetComponent<Platform::Button>() : nullptr) button->SetInteractable(true);
        return;
    }
    VariableSystem::StoreHeart(VariableSystem::StoreHeart() + valueHeart);
    if (heart) heart->InitHeart();
    ActionHelper::LogRewardShow("Reward_GetHeart_InHome", "Home_UI");
    Sound::Click();
    Hide();
}

void HeartPopup::OnClickBack() {
    Sound::Click();
    ++opening_;
    videoPending_ = false;
    Hide();
}

void NoNetworkPopup::Show() {
    Sound::ShowPopup();
    PanelBase::Show();
}

void NoNetworkPopup::Hide() {
    Sound::ClickExit();
    VariableSystem::CheckNetWork(false);
    PanelBase::Hide();
}

}  // namespace Beatclash::UI::GamePlayUI
