#include "ui/gameplay/LuckyCoinZones.h"

namespace Beatclash::UI::GamePlayUI {

namespace {
// Upper bounds of the zones, left to right; the first zone starts above −185.
constexpr float UPPER[LUCKY_ZONE_COUNT] = {-153.0f, -92.0f, -30.0f, 29.0f, 91.0f, 152.0f, 185.0f};
constexpr int MULTIPLIER[LUCKY_ZONE_COUNT] = {2, 3, 4, 5, 4, 3, 2};
}  // namespace

int LuckyZoneAt(float x) {
    if (!(x > -LUCKY_ARROW_SWING)) return -1;
    for (int zone = 0; zone < LUCKY_ZONE_COUNT; ++zone) {
        if (x <= UPPER[zone]) return zone;
    }
    return -1;
}

int LuckyZoneMultiplier(int zone) { return zone >= 0 && zone < LUCKY_ZONE_COUNT ? MULTIPLIER[zone] : 1; }

}  // namespace Beatclash::UI::GamePlayUI
