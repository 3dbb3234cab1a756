// Starting a battle from the home lists: the selection is already in the registry; a paid
// start counts a level and takes a heart, a trial takes nothing. Both load the battle.
#pragma once

namespace Beatclash::UI::HomeUI {

// True when the player has a heart to spend.
bool HasHeartToPlay();
// Loads the gameplay scene at the end of this frame; with `costsHeart`, LevelCurrent + 1 and
// one heart taken first.
void StartBattle(bool costsHeart);

}  // namespace Beatclash::UI::HomeUI
