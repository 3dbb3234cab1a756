// How a home panel pays a coin or heart gift: the balance changes at once, when the player
// collects, and the display only shows it (icons flying from the gift into the display, the
// number following). Closing the panel or quitting during the show loses nothing.
#pragma once

#include "base/Vec2.h"

class StoreCoin;
class StoreHeart;

namespace Beatclash::UI::HomeUI {

struct GiftFlight {
    Platform::Vec2 from{};  // canvas position the icons start from
    Platform::Vec2 size{70.0f, 70.0f};
    int icons = 10;
    float moveTime = 0.5f;
    float interval = 0.1f;
};

// Coins earned (balance and lifetime earnings), then shown on `display` when there is one.
void PayCoins(int amount, StoreCoin* display, const GiftFlight& flight);
// Hearts added to the balance, then shown on `display` when there is one: the hearts fly in
// and its number takes the new balance when the last one lands.
void PayHearts(int amount, StoreHeart* display, const GiftFlight& flight);

}  // namespace Beatclash::UI::HomeUI
