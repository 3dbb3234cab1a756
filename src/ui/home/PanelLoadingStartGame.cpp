#include "ui/home/PanelLoadingStartGame.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "options/SoundMusicManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

std::string PanelLoadingStartGame::LoadingText(int step) {
    // Interface texts are shown in upper case.
    return "LOADING" + std::string(static_cast<std::size_t>(step % 3 + 1), '.');
}

void PanelLoadingStartGame::Start() {
    // The menu music starts with the loading screen and plays on into the home screen.
    if (SoundMusicManager::instance) SoundMusicManager::instance->MusicHome(true);
    Show();
    StartLoading();
}

void PanelLoadingStartGame::Show() { PanelBase::Show(); }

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
    // The bar: at the end of every frame, the frame's time moves it along the curve.
    courotineLoadValue = tasks.EachFrame(
        [this] {
            elapsed_ += static_cast<float>(Engine::Current().GetClock().DeltaTime());
            if (imgFill) imgFill->SetFillAmount(curve.Evaluate(elapsed_ / timeLoading));
            return elapsed_ <= timeLoading;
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
