#include "ui/home/PanelLoadingStartGame.h"

#include <string>

#include "data/NameScene.h"
#include "economy/ActionHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"
#include "ui/home/HomeClock.h"
#include "ui/home/NetworkWatch.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

std::string PanelLoadingStartGame::LoadingText(int step) {
    // Interface texts are shown in upper case.
    return Localization::Instance().TranslateUpper("Loading") +
           std::string(static_cast<std::size_t>(step % 3 + 1), '.');
}

void PanelLoadingStartGame::Start() {
    Show();
    // The no-ads build switch is off in this build; the network flag, the developer switches
    // and the tab selection start afresh, and a new day of play is counted.
    VariableSystem::ApplyStartUpResets(TodayDayOfYear());
    NetworkWatch::ResetSpell();
    // The menu music starts with the loading screen and plays on into the home screen.
    if (SoundMusicManager::instance) SoundMusicManager::instance->MusicHome(true);
    isShowADS = true;
    StartLoading();
}

void PanelLoadingStartGame::Show() {
    PanelBase::Show();
    // Every launch starts on the first free-mode tab with the developer switches off.
    VariableSystem::IdTabSelected(0);
    VariableSystem::IdTabSelecting(0);
    VariableSystem::IsShowBtnWin(false);
    VariableSystem::NoDie(false);
    VariableSystem::AutoPlay(false);
}

void PanelLoadingStartGame::LoadScene() {
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void PanelLoadingStartGame::LoadOpenADS() { ActionHelper::ShowAppOpenAdInLoading(); }

void PanelLoadingStartGame::Hide() {
    TimedTasks& tasks = Engine::Current().Tasks();
    tasks.Stop(courotineLoadText);
    tasks.Stop(courotineLoadValue);
    PanelBase::Hide();
}

void PanelLoadingStartGame::StartLoading() {
    TimedTasks& tasks = Engine::Current().Tasks();
    elapsed_ = 0.0f;
    if (imgFill) imgFill->SetFillAmount(0.0f);
    SceneManager& scenes = Engine::Current().Scenes();
    // The home scene is built in the background and waits until the bar's time is up.
    if (scenes.BuildIndexOf("SceneHome") >= 0) {
        asyncOperation = scenes.LoadSceneAsync(Data::NameScene::SceneHome);
        if (asyncOperation) asyncOperation->allowSceneActivation = false;
    }
    // The bar: at the end of every frame, the frame's time moves it along the curve.
    courotineLoadValue = tasks.EachFrame(
        [this] {
            elapsed_ += static_cast<float>(Engine::Current().GetClock().DeltaTime());
            const float fill = curve.Evaluate(elapsed_ / timeLoading);
            if (imgFill) imgFill->SetFillAmount(fill);
            if (isShowADS && timeOpenADS <= static_cast<float>(static_cast<int>(fill * 10.0f))) {
                isShowADS = false;
                LoadOpenADS();
            }
            if (elapsed_ > timeLoading) {
                LoadScene();
                return false;
            }
            return true;
        },
        &GetGameObject(), TaskPhase::EndOfFrame);
    dotStep_ = 0;
    if (txtLoading) txtLoading->SetText(LoadingText(dotStep_));
    courotineLoadText = tasks.Every(
        DOT_INTERVAL,
        [this] {
            ++dotStep_;
            if (txtLoading) txtLoading->SetText(LoadingText(dotStep_));
        },
        &GetGameObject());
}

void PanelLoadingStartGame::OnCloned(const CloneMap& copies) {
    auto image = imgFill ? copies.find(&imgFill->GetGameObject()) : copies.end();
    imgFill = image != copies.end() ? image->second->GetComponent<Image>() : nullptr;
    auto text = txtLoading ? copies.find(&txtLoading->GetGameObject()) : copies.end();
    txtLoading = text != copies.end() ? text->second->GetComponent<Text>() : nullptr;
    courotineLoadText = {};
    courotineLoadValue = {};
}

}  // namespace Beatclash::UI::HomeUI
