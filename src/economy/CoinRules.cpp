#include "economy/CoinRules.h"

#include "economy/SaturatingMath.h"
#include "persistence/VariableSystem.h"

#include <cstdint>

namespace {

// Balances and totals stop at the top of their 32-bit range instead of wrapping around to
// a negative number.
int SaturatingAdd(int a, int b) { return SaturateToInt32(static_cast<std::int64_t>(a) + b); }

}  // namespace

void CoinRules::EarnCoins(int amount) {
    VariableSystem::StoreCoin(SaturatingAdd(VariableSystem::StoreCoin(), amount));
    VariableSystem::TotalCoinEarn(SaturatingAdd(VariableSystem::TotalCoinEarn(), amount));
}

void CoinRules::AddCoinsNotEarned(int amount) {
    VariableSystem::StoreCoin(SaturatingAdd(VariableSystem::StoreCoin(), amount));
}

bool CoinRules::TrySpendCoins(int price) {
    const int balance = VariableSystem::StoreCoin();
    if (balance < price) return false;
    VariableSystem::StoreCoin(balance - price);
    VariableSystem::TotalCoinSpent(SaturatingAdd(VariableSystem::TotalCoinSpent(), price));
    return true;
}
