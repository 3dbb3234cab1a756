// When the daily gift's next card may be collected. The stored day ("DateGift", a day of the
// year) comes with the year it belongs to ("DateGiftYear"), so a card collected on
// 31 December makes the next one collectable on 1 January: a gift is collectable once its
// year is past, or in its year on or after its day. A store without the year reads as this
// year. The card number ("CountDateGift") runs 1..7, and 8 once the cycle is complete; any
// other stored number reads as 1.
#pragma once

#include "base/DateTime.h"

namespace Beatclash::UI::HomeUI {

class DailyGiftCalendar {
 public:
    // The number after the last card: the cycle is complete.
    static constexpr int CYCLE_DONE = 8;

    DailyGiftCalendar() = delete;

    // Today, from the engine's clock (the system's local time without an engine).
    static Platform::DateTime Today();

    // The next card may be collected today (the hub's badge uses this too).
    static bool IsCollectable(const Platform::DateTime& today);
    // The 1-based number of the next card; a stored number outside 1..8 reads (and is stored
    // back) as 1.
    static int NextCard();
    // A complete cycle starts again with card 1 once a card is collectable.
    static void StartNewCycleIfDue(const Platform::DateTime& today);
    // The next card was collected today: the one after it waits for tomorrow.
    static void Collected(const Platform::DateTime& today);
    // The video offer: the next card becomes collectable a day earlier (today, after today's
    // card), and the daily quests reset at the next showing of the hub.
    static void UnlockNextDay(const Platform::DateTime& today);
};

}  // namespace Beatclash::UI::HomeUI
