/*
 * Builds the skin cards from the catalogue, dresses the preview and keeps the cards in step with
 * the worn skin. Show works in a fixed order: it settles which skin is worn, builds the cards if
 * there are none, dresses the preview, then redraws the cards. Each card holds a pointer back to
 * this panel, and isSelectSkin blocks the way out while it is set.
 */
#include "ui/home/PanelShopSkin.h"

#include "base/Log.h"
#include "data/CatalogueError.h"
#include "data/DataSkin.h"
#include "economy/StoreCoin.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "persistence/VariableSystem.h"
#include "ui/home/ElementShopSkin.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using Data::DataSkin;

void PanelShopSkin::Init() {
    if (!listElementShopSkin.empty() || !elementShopSkin || !objParent) return;
    const int count = DataSkin::Count();
    // At least 1, since the card's id is divided by it below.
    const int perRow = std::max(1, columns);
    for (int id = 0; id < count; ++id) {
        GameObject& card = GameObject::Instantiate(*elementShopSkin, *objParent);
        card.SetName("skin" + std::to_string(id));
        if (auto* rect = card.GetComponent<RectTransform>()) {
            const Vec2 size = rect->SizeDelta();
            const float gap = 18.0f;
            // Centres the columns on x = 0: with three columns and cards 200 wide, left is -218 *
            // 2 / 2 = -218, so they stand at -218, 0 and 218. Card 4 then falls in the middle of
            // the second row.
            const float left = -(size.x + gap) * static_cast<float>(perRow - 1) / 2.0f;
            rect->SetAnchoredPosition({left + (size.x + gap) * static_cast<float>(id % perRow),
                                       -(size.y + gap) * static_cast<float>(id / perRow)});
        }
        auto* element = card.GetComponent<ElementShopSkin>();
        if (!element) continue;
        element->iDSkin = id;
        element->panel = this;
        // Listeners are not copied with a widget.
        if (element->btnBuySkin) element->btnBuySkin->onClick.AddListener([element] { element->OnClickBuySkin(); });
        if (element->btnSelect) element->btnSelect->onClick.AddListener([element] { element->OnClickSelectSkin(); });
        element->Init();
        listElementShopSkin.push_back(element);
    }
}

void PanelShopSkin::Show() {
    PanelBase::Show();
    if (storeCoin) storeCoin->InitCoin();
    try {
        // A stored choice the catalogue does not hold is put right for the battle too.
        const int worn = DataSkin::GetIdSkinUsing();
        if (worn != VariableSystem::IdSkinUsing()) VariableSystem::IdSkinUsing(worn);
        Init();
        SetSkeleton(DataSkin::GetNameSkin(worn));
        RefreshCards();
    } catch (const Data::CatalogueError& error) {
        // PanelBase::Show has already run here; a catalogue error only cuts short the steps that
        // follow it.
        LogError(std::string("The skin shop's catalogue: ") + error.what());
    }
}

void PanelShopSkin::RefreshCards() {
    for (ElementShopSkin* card : listElementShopSkin) card->Init();
}

void PanelShopSkin::SetSkeleton(const std::string& nameSkin) {
    if (!skeletonPlayer) return;
    if (!skeletonPlayer->IsValid()) skeletonPlayer->Initialize();
    Skeleton* skeleton = skeletonPlayer->GetSkeleton();
    if (!skeleton) return;
    // An unknown name is only logged; the slots are still reset and the preview refreshed.
    if (!skeleton->SetSkin(nameSkin)) LogWarning("The shop's preview has no skin " + nameSkin);
    skeleton->SetSlotsToSetupPose();
    skeletonPlayer->Refresh();
}

// Whatever the name suggests, true makes the buy buttons pressable and false blocks them.
void PanelShopSkin::OffButtonBuy(bool isOn) {
    for (ElementShopSkin* card : listElementShopSkin) {
        if (card->btnBuySkin) card->btnBuySkin->SetInteractable(isOn);
    }
}

// Calls NotSelect on the card of an unlocked skin. Id 0 is left out, and a locked skin's card
// stays as it is.
void PanelShopSkin::InitElementSelect(int id) {
    for (ElementShopSkin* card : listElementShopSkin) {
        if (card->iDSkin == id && id != 0 && DataSkin::CheckUnlockSkin(id)) card->NotSelect();
    }
}

void PanelShopSkin::OnClickBackHome() {
    if (isSelectSkin) return;
    PanelBase::SoundClickExit();
    if (links.showHomeUI) links.showHomeUI();
    Hide();
}

}  // namespace Beatclash::UI::HomeUI
