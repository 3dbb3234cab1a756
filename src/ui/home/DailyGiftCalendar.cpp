/*
 * Turns a stored day of the year, its year and a card number into the daily gift's schedule. The
 * class keeps no state of its own: its answers are worked out from VariableSystem and the date the
 * caller passes in. Collected moves the stored date to tomorrow and the card on by one,
 * UnlockNextDay pulls the date back a day, and IsCollectable compares it with today.
 */
#include "ui/home/DailyGiftCalendar.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::UI::HomeUI {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

int StoredYear(const Platform::DateTime& today) { return VariableSystem::DateGiftYear().value_or(today.Year()); }

}  // namespace

Platform::DateTime DailyGiftCalendar::Today() {
    const Platform::LocalDateTime now = Platform::Engine::HasCurrent()
                                            ? Platform::Engine::Current().GetClock().LocalNow()
                                            : Platform::Clock::SystemLocalNow();
    return Platform::DateTime::FromLocalTime(now);
}

bool DailyGiftCalendar::IsCollectable(const Platform::DateTime& today) {
    const int year = StoredYear(today);
    // Days are compared only within one year: with day 1 of 2025 stored, 31 December 2024 still
    // waits, although its day 366 is the larger number.
    if (today.Year() != year) return today.Year() > year;
    return today.DayOfYear() >= VariableSystem::DateGift();
}

int DailyGiftCalendar::NextCard() {
    const int card = VariableSystem::Date();
    if (card >= 1 && card <= CYCLE_DONE) return card;
    VariableSystem::Date(1);
    return 1;
}

void DailyGiftCalendar::StartNewCycleIfDue(const Platform::DateTime& today) {
    if (NextCard() == CYCLE_DONE && IsCollectable(today)) VariableSystem::Date(1);
}

void DailyGiftCalendar::Collected(const Platform::DateTime& today) {
    const Platform::DateTime tomorrow = today.AddDays(1);
    VariableSystem::DateGift(tomorrow.DayOfYear());
    VariableSystem::DateGiftYear(tomorrow.Year());
    VariableSystem::Date(NextCard() + 1);
}

void DailyGiftCalendar::UnlockNextDay(const Platform::DateTime& today) {
    int year = StoredYear(today);
    int day = VariableSystem::DateGift() - 1;
    // Day 1 moves back to the last day of the year before.
    if (day == 0) {
        // Day 1 of 2025 becomes day 366 of 2024, so the year has to step back before its length is
        // taken.
        --year;
        day = DaysInYear(year);
    }
    VariableSystem::DateGift(day);
    VariableSystem::DateGiftYear(year);
    VariableSystem::DayOfYearQuest(VariableSystem::DayOfYearQuest() - 1);
}

}  // namespace Beatclash::UI::HomeUI
