// The lucky-coin bar: seven zones under the swinging arrow, from the bar's left end to its
// right, paying ×2 ×3 ×4 ×5 ×4 ×3 ×2. A zone holds its upper bound and not its lower one;
// the arrow swings between −185 and 185 (units from the bar's centre).
#pragma once

namespace Beatclash::UI::GamePlayUI {

constexpr float LUCKY_ARROW_SWING = 185.0f;
constexpr int LUCKY_ZONE_COUNT = 7;

// The zone (0-6) under the arrow at `x`, or −1 outside every zone (x ≤ −185 or x > 185).
int LuckyZoneAt(float x);
// The multiplier of a zone; 1 outside the bar.
int LuckyZoneMultiplier(int zone);

}  // namespace Beatclash::UI::GamePlayUI
