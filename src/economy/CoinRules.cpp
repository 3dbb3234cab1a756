/*
 * Changes the saved coin balance together with the lifetime totals, using saturating additions so
 * that a large amount cannot wrap.
 */
#include "economy/CoinRules.h"

#include "economy/SaturatingMath.h"
#include "persistence/VariableSystem.h"

#include <cstdint>

void CoinRules::EarnCoins(int amount) {
    VariableSystem::StoreCoin(SaturatingAdd(VariableSystem::StoreCoin(), amount));
    VariableSystem::TotalCoinEarn(SaturatingAdd(VariableSystem::TotalCoinEarn(), amount));
}

void CoinRules::AddCoinsNotEarned(int amount) {
    VariableSystem::StoreCoin(SaturatingAdd(VariableSystem::StoreCoin(), amount));
}

bool CoinRules::TrySpendCoins(int price) {
    const int balance = VariableSystem::StoreCoin();
    // A price equal to the balance is accepted and leaves 0. Testing first means a refusal writes
    // nothing.
    if (balance < price) return false;
    VariableSystem::StoreCoin(balance - price);
    VariableSystem::TotalCoinSpent(SaturatingAdd(VariableSystem::TotalCoinSpent(), price));
    return true;
}
