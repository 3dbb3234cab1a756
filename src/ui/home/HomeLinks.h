// What the home scene lends to its feature panels: the ways back to the hub, its coin and heart
// displays, and the not-enough pop-up. The scene's builder fills them in; a panel built
// elsewhere (a test, another scene) works with whatever it is given and skips the rest.
#pragma once

#include <functional>

class StoreCoin;
class StoreHeart;

namespace Beatclash::UI::HomeUI {

struct HomeLinks {
    // Opens the hub alone (the coin-and-heart bar keeps its state).
    std::function<void()> showHub;
    // Opens the hub with the coin-and-heart bar.
    std::function<void()> showHomeUI;
    // The coin-and-heart bar's displays; flights and counting go there.
    StoreCoin* coin = nullptr;
    StoreHeart* heart = nullptr;
    // The pop-up offering coins when a price is out of reach, for the display that showed it.
    std::function<void(StoreCoin*)> showNotEnoughCoin;
};

}  // namespace Beatclash::UI::HomeUI
