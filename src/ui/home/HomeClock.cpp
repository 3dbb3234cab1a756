/*
 * Turns the engine clock's local time into a day number, so it changes at local midnight.
 */
#include "ui/home/HomeClock.h"

#include "platform/DateTime.h"
#include "platform/Engine.h"

namespace Beatclash::UI::HomeUI {

int TodayDayOfYear() {
    return Platform::DateTime::FromLocalTime(Platform::Engine::Current().GetClock().LocalNow()).DayOfYear();
}

}  // namespace Beatclash::UI::HomeUI
