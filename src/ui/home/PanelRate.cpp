/*
 * Takes one star rating per showing, then closes itself through the same method as the back
 * button. Show clears chosen_ and brings the back button back; the first valid star sets chosen_,
 * hides that button and schedules OnClickBackHome, which hides the panel before it calls onClosed.
 */
#include "ui/home/PanelRate.h"

#include "base/Log.h"
#include "economy/ActionHelper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/VariableSystem.h"
#include "ui/home/ElementRate.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

void PanelRate::Show() {
    chosen_ = false;
    if (btnBackHome) btnBackHome->GetGameObject().SetActive(true);
    for (ElementRate* star : listElementRate) star->Init();
    PanelBase::SoundShowPopup();
    if (imgPlayer) imgPlayer->SetSprite(std::string_view(sprPlayer));
    PanelBase::Show();
}

void PanelRate::CheckAmountStarRate(int indexStar) {
    if (chosen_ || indexStar < 0 || indexStar >= static_cast<int>(listElementRate.size())) return;
    chosen_ = true;
    if (btnBackHome) btnBackHome->GetGameObject().SetActive(false);
    // The chosen star lights up with those to its left: index 2 lights 0, 1 and 2.
    for (int i = 0; i <= indexStar; ++i) {
        listElementRate[static_cast<std::size_t>(i)]->SetActiveStar(true);
        listElementRate[static_cast<std::size_t>(i)]->SetParticleClickRate();
    }
    VariableSystem::IsRate(true);
    // Only the last index counts as the top star: 4 in a row of five.
    if (indexStar == static_cast<int>(listElementRate.size()) - 1) {
        if (rateInApp)
            rateInApp();
        else
            LogInfo("Rating: no store page is set, nothing to open");
    }
    ActionHelper::StartAction([this] { OnClickBackHome(); }, CLOSE_DELAY, false, &GetGameObject());
}

void PanelRate::OnClickBackHome() {
    PanelBase::SoundClickExit();
    Hide();
    if (onClosed) onClosed();
}

}  // namespace Beatclash::UI::HomeUI
