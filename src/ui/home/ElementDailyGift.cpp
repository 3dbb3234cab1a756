/*
 * Draws one day's card in the state the calendar gives it and pays its gift on a press. InitGift
 * settles the state by comparing the card's number with the calendar's next card, and OnGifted,
 * OnSelect or OnNotGift shows it. A press asks the calendar again, shows the card as collected,
 * pays, stores the new date and, once the effect's time is over, has the panel set itself up
 * again.
 */
#include "ui/home/ElementDailyGift.h"

#include "economy/ActionHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/home/DailyGiftCalendar.h"
#include "ui/home/GiftPayment.h"
#include "ui/home/PanelBase.h"
#include "ui/home/PanelDailygift.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using Data::TypeGift;

namespace {

void SetShown(Graphic* graphic, bool shown) {
    if (graphic) graphic->GetGameObject().SetActive(shown);
}

}  // namespace

void ElementDailyGift::StopPulse() {
    // The pulse loops without end, so it has to be killed before its handle is dropped.
    if (pulse_.IsValid()) Engine::Current().Tweens().Kill(pulse_);
    pulse_ = {};
}

void ElementDailyGift::Init() {
    InitGift();
    if (txtGift) txtGift->SetText("+" + std::to_string(valueGift));
    if (txtDay) LocalizedText::Of(*txtDay).SetTerm("Day {0}", {std::to_string(idGift + 1)});
    if (imgGift) {
        if (typeGift == TypeGift::Heart)
            imgGift->SetSprite(std::string_view(sprGiftHeart));
        else if (typeGift == TypeGift::Coin)
            imgGift->SetSprite(std::string_view(sprGiftCoin));
    }
}

void ElementDailyGift::InitGift() {
    const DateTime today = DailyGiftCalendar::Today();
    // Must come before NextCard is read: a finished cycle leaves 8 there, and cards 0 to 6 would
    // all show as collected on the day the new cycle begins.
    DailyGiftCalendar::StartNewCycleIfDue(today);
    const int next = DailyGiftCalendar::NextCard();
    // idGift counts from 0 and next from 1: with next at 3, cards 0 and 1 are collected and card 2
    // is collectable or waits.
    if (idGift < next - 1)
        OnGifted();
    else if (next == idGift + 1 && DailyGiftCalendar::IsCollectable(today))
        OnSelect();
    else
        OnNotGift();
}

void ElementDailyGift::OnGifted() {
    state_ = State::Gifted;
    StopPulse();
    SetShown(imgCheck, true);
    SetShown(imgSelect, true);
    if (imgSelect) {
        imgSelect->SetSprite(std::string_view(sprShadowDay));
        // The pulse may have been stopped anywhere between 0.5 and 1.
        imgSelect->SetAlpha(1.0f);
    }
    SetShown(imgGift, false);
    SetShown(txtGift, false);
}

void ElementDailyGift::OnSelect() {
    state_ = State::Select;
    SetShown(imgCheck, false);
    SetShown(imgSelect, true);
    SetShown(imgGift, true);
    SetShown(txtGift, true);
    if (!imgSelect) return;
    imgSelect->SetSprite(std::string_view(sprSelect));
    StopPulse();
    pulse_ = Engine::Current().Tweens().Fade(*imgSelect, 1.0f, 0.3f).From(0.5f).SetLoops(-1, LoopType::Yoyo);
}

void ElementDailyGift::OnNotGift() {
    state_ = State::NotGift;
    StopPulse();
    SetShown(imgGift, true);
    SetShown(txtGift, true);
    SetShown(imgCheck, false);
    SetShown(imgSelect, false);
}

void ElementDailyGift::OnClickButton() {
    const DateTime today = DailyGiftCalendar::Today();
    if (!DailyGiftCalendar::IsCollectable(today) || DailyGiftCalendar::NextCard() != idGift + 1) return;
    PanelBase::SoundClick();
    if (panel) panel->OnOffBtnBackHome(false);
    OnGifted();
    EffectGift();
    // One date serves both the check above and the store here, so a press around midnight cannot
    // mix two days.
    DailyGiftCalendar::Collected(today);
    if (!panel) return;
    PanelDailygift* owner = panel;
    ActionHelper::StartAction(
        [owner] {
            owner->Init();
            owner->OnOffBtnBackHome(true);
        },
        PanelDailygift::COLLECT_EFFECT_SECONDS, false, &owner->GetGameObject());
}

void ElementDailyGift::EffectGift() {
    GiftFlight flight;
    if (imgGift) flight.from = imgGift->GetTransform().Position();
    const HomeLinks* links = panel ? &panel->links : nullptr;
    if (typeGift == TypeGift::Heart) {
        flight.icons = valueGift;
        PayHearts(valueGift, links ? links->heart : nullptr, flight);
    } else if (typeGift == TypeGift::Coin) {
        PayCoins(valueGift, links ? links->coin : nullptr, flight);
    }
}

}  // namespace Beatclash::UI::HomeUI
