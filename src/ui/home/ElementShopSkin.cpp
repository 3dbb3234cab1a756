/*
 * Runs one card of the skin shop: Init chooses its look from the skin's ownership, the worn skin
 * and the coin balance, and the click handlers buy, wear or, on card 0, pay coins for a video. A
 * purchase takes the coins and records the skin first, then plays the unlock animation and puts
 * the skin on when that ends. Meanwhile the panel's isSelectSkin makes the cards refuse other
 * purchases and choices. After coins are spent or gained, RefreshCards brings the cards in line
 * with the new balance.
 */
#include "ui/home/ElementShopSkin.h"

#include "base/Log.h"
#include "data/CatalogueError.h"
#include "data/DataSkin.h"
#include "economy/ActionHelper.h"
#include "economy/CoinRules.h"
#include "economy/StoreCoin.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TweenManager.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"
#include "ui/home/GiftPayment.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/PanelBase.h"
#include "ui/home/PanelShopSkin.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using Data::DataSkin;

namespace {

// Accepts null, so a card that lacks a part can go through the same state changes.
void SetShown(Component* part, bool shown) {
    if (part) part->GetGameObject().SetActive(shown);
}

void SetTerm(Text* text, const char* term) {
    if (text) LocalizedText::Of(*text).SetTerm(term);
}

// The unlock animation's length, when the lock has no animation of that name.
constexpr float FALLBACK_UNLOCK_SECONDS = 1.0f;

}  // namespace

void ElementShopSkin::OnCloned(const CloneMap& copies) {
    Repoint(imgSkin, copies);
    Repoint(imgCheck, copies);
    Repoint(imgSelect, copies);
    Repoint(imgShadow, copies);
    Repoint(imgCoin, copies);
    Repoint(imgADS, copies);
    Repoint(btnBuySkin, copies);
    Repoint(btnSelect, copies);
    Repoint(txtUsing, copies);
    Repoint(txtCostSkin, copies);
    Repoint(txtValueCoin, copies);
    Repoint(txtFree, copies);
    Repoint(skeletonLock, copies);
    // A plain object pointer, looked up by hand; if the effect was not among the copied objects,
    // the pointer stays as it was.
    if (efectUnlock) {
        auto found = copies.find(efectUnlock);
        if (found != copies.end()) efectUnlock = found->second;
    }
}

void ElementShopSkin::Init() {
    if (imgSkin) {
        imgSkin->SetSprite(std::string_view(DataSkin::GetSpriteDemo(iDSkin)));
        imgSkin->SetPreserveAspect(true);
    }
    // Cached here and charged by OnClickBuySkin, so Init has to run before a card can be bought.
    costSkin = DataSkin::GetCostSkin(iDSkin);
    if (txtCostSkin) txtCostSkin->SetText(std::to_string(costSkin));
    // Puts the price parts back first, because FreeCoinsCard shows and hides exactly the opposite
    // ones.
    SetShown(txtFree, false);
    SetShown(imgADS, false);
    SetShown(txtValueCoin, false);
    SetShown(imgCoin, true);
    SetShown(txtCostSkin, true);
    if (iDSkin == 0) {
        FreeCoinsCard();
        return;
    }
    if (DataSkin::CheckUnlockSkin(iDSkin)) {
        // A first step only: Select or NotSelect follows at once and settles the buttons, the text
        // and the final state.
        Unlock();
        if (iDSkin == DataSkin::GetIdSkinUsing())
            Select();
        else
            NotSelect();
    } else {
        Lock();
        // EnoughCoin changes just the shadow and the state, and relies on Lock having set the
        // buttons and marks. A balance equal to the price is enough.
        if (VariableSystem::StoreCoin() >= costSkin) EnoughCoin();
    }
}

// Card 0 pays coins for a video: no price, lock or worn mark, whatever the catalogue says.
void ElementShopSkin::FreeCoinsCard() {
    state_ = State::FreeCoins;
    SetShown(skeletonLock, false);
    SetShown(imgShadow, false);
    SetShown(imgCheck, false);
    SetShown(imgSelect, false);
    SetShown(txtUsing, false);
    SetShown(btnBuySkin, false);
    SetShown(imgCoin, false);
    SetShown(txtCostSkin, false);
    SetShown(txtFree, true);
    SetShown(imgADS, true);
    SetShown(txtValueCoin, true);
    if (txtValueCoin) txtValueCoin->SetText("+" + std::to_string(DataSkin::GetValueCoin(0)));
}

void ElementShopSkin::Lock() {
    state_ = State::Lock;
    SetShown(imgShadow, true);
    if (imgShadow) {
        imgShadow->SetFillAmount(SHADOW_LOCKED);
        // While the skin is out of reach the shadow takes the presses; EnoughCoin lets them pass
        // through it.
        imgShadow->SetRaycastTarget(true);
    }
    SetShown(skeletonLock, true);
    SetShown(imgCheck, false);
    SetShown(imgSelect, false);
    SetShown(btnBuySkin, true);
    SetShown(txtUsing, false);
}

void ElementShopSkin::EnoughCoin() {
    state_ = State::EnoughCoin;
    SetShown(imgShadow, true);
    if (imgShadow) {
        imgShadow->SetFillAmount(SHADOW_ENOUGH_COIN);
        imgShadow->SetRaycastTarget(false);
    }
    SetShown(skeletonLock, true);
}

void ElementShopSkin::Unlock() {
    state_ = State::Unlock;
    SetShown(imgShadow, false);
    SetShown(skeletonLock, false);
    SetShown(imgCheck, false);
    SetShown(imgSelect, true);
    SetShown(btnBuySkin, true);
    SetShown(txtUsing, false);
}

void ElementShopSkin::Select() {
    state_ = State::Select;
    SetShown(imgShadow, false);
    SetShown(skeletonLock, false);
    SetShown(imgCheck, true);
    SetShown(imgSelect, false);
    SetShown(btnBuySkin, false);
    SetShown(txtUsing, true);
    SetTerm(txtUsing, "USING");
}

void ElementShopSkin::NotSelect() {
    state_ = State::NotSelect;
    SetShown(imgShadow, false);
    SetShown(skeletonLock, false);
    SetShown(imgCheck, false);
    SetShown(imgSelect, true);
    SetShown(btnBuySkin, false);
    SetShown(txtUsing, true);
    SetTerm(txtUsing, "OWNED");
}

void ElementShopSkin::OnClickBuySkin() {
    // Card 0 has nothing to sell, and a running unlock on the panel blocks further purchases.
    if (iDSkin == 0 || (panel && panel->isSelectSkin)) return;
    // An owned skin is never sold twice.
    if (DataSkin::CheckUnlockSkin(iDSkin)) return;
    if (VariableSystem::StoreCoin() < costSkin) {
        PanelBase::SoundClick();
        if (panel && panel->links.showNotEnoughCoin)
            panel->links.showNotEnoughCoin(panel->storeCoin);
        else
            LogInfo("Not enough coins for " + DataSkin::GetNameSkin(iDSkin));
        return;
    }
    // Payment comes before the unlock, so a failed spend leaves the skin locked.
    if (!CoinRules::TrySpendCoins(costSkin)) return;
    // Recorded before the animation, so closing the shop midway doesn't lose a skin already paid
    // for.
    DataSkin::SetUnlock(iDSkin, true);
    PanelBase::SoundClick();

    float duration = FALLBACK_UNLOCK_SECONDS;
    if (skeletonLock && skeletonLock->IsValid()) {
        if (SkeletonAnimationState* state = skeletonLock->GetAnimationState()) {
            const float length = state->Data().GetAnimationDuration(animUnLock);
            // The animation sets the pace only if it exists and really starts; otherwise the
            // one-second fallback stays.
            if (length > 0.0f && state->SetAnimation(0, animUnLock, false)) duration = length;
            GameObject* effect = efectUnlock;
            // The listener needs its own id to remove itself, but the id is known only once
            // AddEventListener returns. The shared int is captured first and filled in afterwards.
            auto listener = std::make_shared<int>(0);
            *listener = state->AddEventListener([effect, state, listener](SkeletonTrackEntry&, const EventData& event) {
                if (event.name != "Effect") return;
                if (SoundMusicManager::instance) SoundMusicManager::instance->ClickButtonPlayFree();
                if (effect) effect->SetActive(true);
                // Removed after the first "Effect" event, so sound and effect play once per
                // purchase.
                state->RemoveListener(*listener);
            });
        }
    }
    if (panel && panel->storeCoin) panel->storeCoin->SetCoin(costSkin, -1);
    // Buying, choosing and leaving are held until the delayed action below undoes all three.
    if (panel) {
        panel->OffButtonBuy(false);
        panel->isSelectSkin = true;
        if (panel->btnBackHome) panel->btnBackHome->SetInteractable(false);
    }
    if (imgShadow) {
        // The shadow takes presses on this card while it drains to zero over the same time as the
        // unlock.
        imgShadow->SetRaycastTarget(true);
        Engine::Current().Tweens().Fill(*imgShadow, 0.0f, duration);
    }
    PanelShopSkin* shop = panel;
    ActionHelper::StartAction(
        [this, shop] {
            if (efectUnlock) efectUnlock->SetActive(false);
            if (shop) {
                if (shop->btnBackHome) shop->btnBackHome->SetInteractable(true);
                shop->OffButtonBuy(true);
                // Has to be cleared before OnClickSelectSkin, which returns without wearing the
                // skin while it is set.
                shop->isSelectSkin = false;
            }
            OnClickSelectSkin();
            if (shop) shop->RefreshCards();  // the balance changed: other cards may be out of reach
        },
        duration, false, &GetGameObject());
}

// On card 0 this asks for a rewarded video; on the others it puts on an owned skin. A locked skin,
// the one already worn, or a running unlock makes it return silently.
void ElementShopSkin::OnClickSelectSkin() {
    if (iDSkin == 0) {
        if (waitingForVideo_) return;
        PanelBase::SoundClick();
        // Set before Show, so that an answer arriving during the call can clear it without being
        // overwritten afterwards.
        waitingForVideo_ = true;
        // No video shown means no answer: the card may be pressed again.
        if (!RewardedVideo::Show(
                "Shop_Skin", 0,
                [this](bool watched) {
                    waitingForVideo_ = false;
                    CallBack(watched);
                },
                alive_.Watch())) {
            waitingForVideo_ = false;
        }
        return;
    }
    if (!DataSkin::CheckUnlockSkin(iDSkin) || iDSkin == DataSkin::GetIdSkinUsing() || (panel && panel->isSelectSkin)) {
        return;
    }
    PanelBase::SoundClick();
    SetIdSkin();
}

void ElementShopSkin::CallBack(bool isComplete) {
    if (!isComplete) return;
    ActionHelper::LogRewardShow("Reward_Shop_Skin", "Home_UI");
    // The coins fly from the skin picture at the size of the coin icon; a missing part leaves the
    // flight's default.
    GiftFlight flight;
    if (imgSkin) flight.from = imgSkin->GetTransform().Position();
    if (imgCoin) {
        if (auto* rect = imgCoin->GetGameObject().GetComponent<RectTransform>()) flight.size = rect->SizeDelta();
    }
    PayCoins(DataSkin::GetValueCoin(0), panel ? panel->storeCoin : nullptr, flight);
    // More coins may bring locked skins within reach.
    if (panel) panel->RefreshCards();
}

void ElementShopSkin::SetIdSkin() {
    // Read before the new id is stored, as the old card still has to lose its worn mark.
    const int previous = DataSkin::GetIdSkinUsing();
    // Stored before the cards are set up again, because Init compares each card with the worn
    // skin. Going from skin 3 to 5, card 3 then comes out as owned and not as worn.
    VariableSystem::IdSkinUsing(iDSkin);
    if (panel) {
        panel->InitElementSelect(VariableSystem::IdSkinSelect());
        panel->InitElementSelect(previous);  // in case the two stored choices ever disagree
    }
    // Written only now, since the refresh above still needs the earlier choice.
    VariableSystem::IdSkinSelect(iDSkin);
    if (panel) panel->SetSkeleton(DataSkin::GetNameSkin(iDSkin));
    Select();
}

}  // namespace Beatclash::UI::HomeUI
