/*
 * Turns a panel's enable and disable events into calls on the listed currency bars. Each event
 * hands its own four flags to Apply, which calls the static moves, and each move walks a snapshot
 * of ObjectCurrency's list.
 */
#include "ui/home/MoveTitleCurrency.h"

#include <vector>

#include "ui/home/ObjectCurrency.h"

namespace {

template <class Action>
void ForEachBar(Action action) {
    // A copy: showing or hiding a bar may wake or put to sleep other objects.
    const std::vector<ObjectCurrency*> bars = ObjectCurrency::LiveBars();
    for (ObjectCurrency* bar : bars) action(*bar);
}

}  // namespace

void MoveTitleCurrency::OnEnable() { Apply(moveDown_WhenShow, moveUp_WhenShow, On_WhenShow, Off_WhenShow); }

void MoveTitleCurrency::OnDisable() { Apply(moveDown_WhenHide, moveUp_WhenHide, On_WhenHide, Off_WhenHide); }

// The later call of a pair wins: with down and up both set the bar ends raised, with on and off it
// ends hidden.
void MoveTitleCurrency::Apply(bool down, bool up, bool on, bool off) {
    if (down) MoveDown();
    if (up) MoveUp();
    if (on) TurnOn();
    if (off) TurnOff();
}

void MoveTitleCurrency::MoveDown() {
    ForEachBar([](ObjectCurrency& bar) { bar.SetPos(); });
}

void MoveTitleCurrency::MoveUp() {
    ForEachBar([](ObjectCurrency& bar) { bar.ResetPos(); });
}

void MoveTitleCurrency::TurnOn() {
    ForEachBar([](ObjectCurrency& bar) { bar.Show(); });
}

void MoveTitleCurrency::TurnOff() {
    ForEachBar([](ObjectCurrency& bar) { bar.Hide(); });
}
