/*
 * Runs the daily gift panel: it hands the gift data to the cards, redraws them, and lets a
 * rewarded video unlock the next day. Init is the single redraw, reached from Show and after every
 * video outcome, and it reads the calendar afresh each time.
 */
#include "ui/home/PanelDailygift.h"

#include "base/Log.h"
#include "data/CatalogueError.h"
#include "data/DataDailyGift.h"
#include "economy/ActionHelper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "persistence/VariableSystem.h"
#include "ui/home/DailyGiftCalendar.h"
#include "ui/home/ElementDailyGift.h"

#include <algorithm>

namespace Beatclash::UI::HomeUI {

using namespace Platform;

void PanelDailygift::LoadContent() {
    try {
        const auto& cards = Data::DataDailyGift::Asset().listElementDailyGifts;
        // The shorter of the two lists decides, so extra records are ignored and extra cards keep
        // the gift they had.
        const std::size_t count = std::min(cards.size(), listElementDailyGifts.size());
        for (std::size_t i = 0; i < count; ++i) {
            listElementDailyGifts[i]->typeGift = cards[i].typeGift;
            listElementDailyGifts[i]->valueGift = cards[i].valueGift;
        }
    } catch (const Data::CatalogueError& error) {
        // A failed load is only logged, and the cards keep their present gifts.
        LogError(std::string("The daily gift's content: ") + error.what());
    }
}

void PanelDailygift::Show() {
    PanelBase::Show();
    Init();
}

void PanelDailygift::Init() {
    // Cards are numbered from 0, so the seventh has idGift 6. Number and panel must be set before
    // the card's own Init.
    for (std::size_t i = 0; i < listElementDailyGifts.size(); ++i) {
        listElementDailyGifts[i]->idGift = static_cast<int>(i);
        listElementDailyGifts[i]->panel = this;
        listElementDailyGifts[i]->Init();
    }
    if (btnNextDayADS) {
        // Offered once today's card is taken, while the next one waits for tomorrow.
        btnNextDayADS->GetGameObject().SetActive(!DailyGiftCalendar::IsCollectable(DailyGiftCalendar::Today()));
        btnNextDayADS->SetInteractable(!waitingForVideo_);
    }
}

void PanelDailygift::OnClickBackHome() {
    PanelBase::SoundClickExit();
    if (links.showHub) links.showHub();
    Hide();
}

void PanelDailygift::OnOffBtnBackHome(bool isOn) {
    if (btnExit) btnExit->SetInteractable(isOn);
}

void PanelDailygift::OnClickNextDayADS() {
    if (waitingForVideo_) return;
    PanelBase::SoundClick();
    // Set before the request, so an answer that arrives during the call is not overwritten
    // afterwards. It also blocks a second request while one is pending.
    waitingForVideo_ = true;
    if (btnNextDayADS) btnNextDayADS->SetInteractable(false);
    const bool shown = RewardedVideo::Show(
        "NextDay_DailyGift", VariableSystem::LevelCurrent(),
        [this](bool watched) {
            // Cleared before NextDay, because the Init there uses it to decide whether the button
            // can be pressed.
            waitingForVideo_ = false;
            NextDay(watched);
        },
        alive_.Watch());
    // No video was shown: the calendar stays as it is, its video button live again.
    if (!shown) {
        waitingForVideo_ = false;
        Init();
    }
}

void PanelDailygift::NextDay(bool isComplete) {
    if (isComplete) {
        const DateTime today = DailyGiftCalendar::Today();
        // Only while today's card is taken: a second answer must not move the day again.
        if (!DailyGiftCalendar::IsCollectable(today)) {
            ActionHelper::LogRewardShow("Reward_NextDay_DailyGift", "Home_UI");
            DailyGiftCalendar::UnlockNextDay(today);
        }
    }
    // Redraws after an unwatched video too, which makes the button live again.
    Init();
}

}  // namespace Beatclash::UI::HomeUI
