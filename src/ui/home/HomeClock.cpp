/*
 * Takes the day number from local time, so it changes at the player's local midnight.
 */
#include "ui/home/HomeClock.h"

#include "base/DateTime.h"
#include "engine/core/Engine.h"

namespace Beatclash::UI::HomeUI {

int TodayDayOfYear() {
    return Platform::DateTime::FromLocalTime(Platform::Engine::Current().GetClock().LocalNow()).DayOfYear();
}

}  // namespace Beatclash::UI::HomeUI
