/*
 * Builds the quest lines from a template, redraws them each time the panel is shown, and guards
 * the claim of the day's gift. Start and Show both reach BuildList, so the lines are there
 * whichever runs first. Refresh then works out isClaim, which picks the button's picture and is
 * what OnClickClaim checks. Claiming hands the amount to the doubling pop-up and pays nothing
 * itself; EffectCoin makes the plain payment.
 */
#include "ui/home/PanelQuest.h"

#include "data/DataQuest.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/home/ElementQuest.h"
#include "ui/home/GiftPayment.h"
#include "ui/home/PopupOfferClaimX2.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

void PanelQuest::Start() { BuildList(); }

void PanelQuest::BuildList() {
    // A filled list stops a second build, which would add the lines again under the same names.
    if (!listElementQuest.empty() || !elementQuestSpawn || !parent) return;
    const int count = Data::DataQuest::Count();
    for (int id = 0; id < count; ++id) {
        GameObject& line = GameObject::Instantiate(*elementQuestSpawn, *parent);
        line.SetName("quest" + std::to_string(id));
        if (auto* rect = line.GetComponent<RectTransform>()) {
            const Vec2 size = rect->SizeDelta();
            // Lines run downwards with a gap of 12: at a height of 100, quest2 sits at -(100 + 12)
            // * 2 = -224.
            rect->SetAnchoredPosition({0.0f, -(size.y + 12.0f) * static_cast<float>(id)});
        }
        ElementQuest* element = line.GetComponent<ElementQuest>();
        if (!element) continue;
        element->idQuest = id;
        element->Init();
        listElementQuest.push_back(element);
    }
}

void PanelQuest::Show() {
    PanelBase::Show();
    BuildList();
    Init();
}

void PanelQuest::Init() { Refresh(); }

void PanelQuest::Refresh() {
    if (txtValueGift) txtValueGift->SetText(std::to_string(Data::DataQuest::GetAmountValueGift()));
    // The lines are redrawn only when there is one for each quest; a shorter list is left as it
    // is.
    if (static_cast<int>(listElementQuest.size()) == Data::DataQuest::Count()) {
        for (ElementQuest* line : listElementQuest) line->Init();
    }
    isClaim = Data::DataQuest::IsFinishAllQuest() && !VariableSystem::IsClaimGiftQuest();
    if (btnClaim) {
        if (auto* image = btnClaim->GetGameObject().GetComponent<Image>()) {
            image->SetSprite(std::string_view(isClaim ? sprBtnBlue : sprBtnGray));
        }
    }
    OnOffBtnClaim(!VariableSystem::IsClaimGiftQuest());
}

void PanelQuest::OnClickClaim() {
    // Not every quest done, or today's reward already taken.
    if (!isClaim || VariableSystem::IsClaimGiftQuest()) return;
    PanelBase::SoundClick();
    // Cleared before the offer opens, so a second tap does nothing until Refresh works it out
    // again.
    isClaim = false;
    if (popupOfferClaimX2) popupOfferClaimX2->ShowPopup(sprCoin, Data::DataQuest::GetAmountValueGift(), 2);
}

void PanelQuest::EffectCoin() {
    GiftFlight flight;
    if (posSpawnCoin) flight.from = posSpawnCoin->GetTransform().Position();
    if (imgCoin) {
        if (auto* rect = imgCoin->GetGameObject().GetComponent<RectTransform>()) flight.size = rect->SizeDelta();
    }
    PayCoins(Data::DataQuest::GetAmountValueGift(), links.coin, flight);
}

void PanelQuest::OnOffBtnClaim(bool isOn) {
    if (btnClaim) btnClaim->GetGameObject().SetActive(isOn);
}

void PanelQuest::OnClickBackHome() {
    PanelBase::SoundClickExit();
    if (links.showHomeUI) links.showHomeUI();
    Hide();
}

}  // namespace Beatclash::UI::HomeUI
