/*
 * Credits a gift to the balance first and then starts its animation, so the display is optional
 * and may be null. Amounts of zero or less are ignored.
 */
#include "ui/home/GiftPayment.h"

#include "economy/ActionHelper.h"
#include "economy/CoinRules.h"
#include "economy/SaturatingMath.h"
#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/core/GameObject.h"
#include "persistence/VariableSystem.h"

#include <cstdint>

namespace Beatclash::UI::HomeUI {

void PayCoins(int amount, StoreCoin* display, const GiftFlight& flight) {
    if (amount <= 0) return;
    CoinRules::EarnCoins(amount);
    if (display) {
        display->EffectCoin(flight.from, flight.size, amount, flight.icons, flight.moveTime, flight.interval, true);
    }
}

void PayHearts(int amount, StoreHeart* display, const GiftFlight& flight) {
    if (amount <= 0) return;
    // The sum is made in 64 bits and clamped, so a balance near the int limit cannot wrap round.
    VariableSystem::StoreHeart(
        SaturateToInt32(static_cast<std::int64_t>(VariableSystem::StoreHeart()) + static_cast<std::int64_t>(amount)));
    if (!display) return;
    // The display's own counting would add the hearts a second time, so it only flies them.
    display->EffectHeart(flight.from, flight.size, amount, flight.icons, flight.moveTime, flight.interval, false);
    // With the default flight, 10 icons at 0.1 s plus 0.5 s of travel give 1.5 s.
    const float landing = flight.interval * static_cast<float>(flight.icons) + flight.moveTime;
    ActionHelper::StartAction([display] { display->InitHeart(); }, landing, false, &display->GetGameObject());
}

}  // namespace Beatclash::UI::HomeUI
