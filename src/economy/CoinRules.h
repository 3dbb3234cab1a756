// How every site that earns or spends coins changes the saved balance and the lifetime
// totals. The store changes first; the site then tells its coin counter to show it.
#pragma once

class CoinRules {
 public:
    CoinRules() = delete;

    // Adds `amount` to the balance, then to the coins earned over the game's life.
    static void EarnCoins(int amount);
    // Adds `amount` to the balance only: a reward that does not count as earnings (the
    // not-enough pop-up's coins).
    static void AddCoinsNotEarned(int amount);
    // Takes `price` from the balance and adds it to the coins spent, when the balance covers
    // it; false, changing nothing, when it does not (the site then offers more coins).
    static bool TrySpendCoins(int price);
};
