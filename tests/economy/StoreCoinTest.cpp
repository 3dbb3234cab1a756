// The coin counter and the coin rules: counting along the curve at known times, a purchase
// counting down, the straight and scattered flights with their pulse, and a counter that
// goes while its coins are still in the air.
#include "economy/StoreCoin.h"

#include "EconomyTestSupport.h"
#include "economy/CoinRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace EconomyTest;
using namespace Beatclash::Platform;

namespace {

// Start has to run before the helpers are used, since they read through counter, which is null
// until the scene is built. The game owns the scene objects; counter and burstLayer only point
// into it and are valid as long as those objects live.
class StoreCoinTest : public ::testing::Test {
 protected:
    // A canvas with a coin counter in the middle and, apart from it, a layer where scattered
    // coins burst out.
    StoreCoin& Start(int balance) {
        // Stored before the scene is built, so the counter's first label already shows this
        // balance.
        VariableSystem::StoreCoin(balance);
        game.Start(Noon(), [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<RectTransform>().Stretch();
            counter = &StoreCoin::Build(canvas);
            GameObject& burst = canvas.CreateChild("BurstLayer");
            burstLayer = &burst.AddComponent<RectTransform>();
            burstLayer->SetAnchoredPosition({0.0f, -300.0f});
        });
        return *counter;
    }
    std::string Label() const { return counter->txtCoin->GetText(); }
    // Works only while the label is a plain number; std::stoi throws on text that does not start
    // with one.
    int Shown() const { return std::stoi(Label()); }
    // Flying coins under `parent`, by object id.
    static std::vector<GameObject*> CoinsUnder(const RectTransform& parent) {
        std::vector<GameObject*> coins;
        for (const auto& child : parent.GetGameObject().Children()) {
            // A destroyed coin can still be listed among the children for a while, so coins
            // waiting for removal are left out and do not count as flying.
            if (child->Name() == "coinSpawn" && !child->IsDestroyPending()) coins.push_back(child.get());
        }
        return coins;
    }

    HeadlessGame game;
    StoreCoin* counter = nullptr;
    RectTransform* burstLayer = nullptr;
};

}  // namespace

// The rules change the stored balance first, and SetCoin then only animates the label. It works
// out the old number from the new balance, 600 - 500 = 100, so calling it before the balance
// changes would start the count at the wrong place.
TEST_F(StoreCoinTest, EarningCountsUpAlongTheCurveToTheExactBalance) {
    StoreCoin& coins = Start(100);
    EXPECT_EQ(Label(), "100");
    CoinRules::EarnCoins(500);
    EXPECT_EQ(VariableSystem::StoreCoin(), 600) << "the store changes first";
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), 500);
    int callbacks = 0;
    coins.timeInit = 1.0f;
    coins.SetCoin(500, +1, [&] { ++callbacks; });
    EXPECT_EQ(Label(), "100") << "the count starts from the old balance";
    // 15 of the 60 frames are a quarter of the counting time, and a quarter of 500 is 125.
    game.Frames(15);
    EXPECT_EQ(Shown(), 100 + 125);
    game.Frames(15);
    EXPECT_EQ(Shown(), 100 + 250) << "half the change at half the time on a linear curve";
    // This makes 58 frames, just short of the full second, so neither the final number nor the
    // callback may be there yet. Three more frames pass the end.
    game.Frames(28);
    EXPECT_LT(Shown(), 600);
    EXPECT_EQ(callbacks, 0);
    game.Frames(3);
    EXPECT_EQ(Label(), "600") << "the exact balance at the end";
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(coins.IsCounting());

    // With no counting time the balance shows at once and the callback runs straight away.
    CoinRules::AddCoinsNotEarned(40);
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), 500) << "a reward that is not earnings";
    coins.timeInit = 0.0f;
    coins.SetCoin(40, +1, [&] { ++callbacks; });
    EXPECT_EQ(Label(), "640");
    EXPECT_EQ(callbacks, 2);
}

// A refused purchase leaves both the balance and the spent total alone. For an accepted one
// SetCoin gets the direction -1 and starts from 700 + 300 = 1000, the balance before the purchase.
TEST_F(StoreCoinTest, APurchaseCountsDownAndOneTheBalanceCannotCoverChangesNothing) {
    StoreCoin& coins = Start(1000);
    EXPECT_FALSE(CoinRules::TrySpendCoins(1001));
    EXPECT_EQ(VariableSystem::StoreCoin(), 1000);
    EXPECT_EQ(VariableSystem::TotalCoinSpent(), 0);

    ASSERT_TRUE(CoinRules::TrySpendCoins(300));
    EXPECT_EQ(VariableSystem::StoreCoin(), 700);
    EXPECT_EQ(VariableSystem::TotalCoinSpent(), 300);
    coins.timeInit = 0.5f;
    coins.SetCoin(300, -1);
    EXPECT_EQ(coins.storeCoin, 1000);
    std::vector<int> shown;
    // The count takes 0.5 s, or 30 frames; the other ten show that the label stays at 700 and does
    // not run past it.
    for (int frame = 0; frame < 40; ++frame) {
        game.Frames(1);
        shown.push_back(Shown());
    }
    EXPECT_LT(shown.front(), 1000);
    // Index 10 is the eleventh frame of thirty, so the linear curve is near 890 here: the label
    // must be moving, not jumping to the end.
    EXPECT_GT(shown[10], 700);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(shown.back(), 700);
    EXPECT_EQ(Shown(), 700);

    ASSERT_TRUE(CoinRules::TrySpendCoins(700)) << "spending the whole balance is allowed";
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
}

// Ten coins at 0.1 s apart give the counting time of 1 s. The last coin sets off at 0.9 s and
// lands at 1.4 s, so the 120 frames, or 2 s, cover the whole flight and the end of the pulse.
TEST_F(StoreCoinTest, AStraightFlightSendsTenCoinsHomeWhileTheNumberCountsAndTheCounterPulses) {
    StoreCoin& coins = Start(0);
    CoinRules::EarnCoins(250);
    const Vec2 from{-200.0f, 400.0f};
    coins.EffectCoin(from, {70.0f, 70.0f}, 250, 10, 0.5f, 0.1f, true);
    EXPECT_FLOAT_EQ(coins.timeInit, 1.0f) << "the count lasts as long as the coins take to set off";
    EXPECT_EQ(Label(), "0");

    // Coins come and go during the loop, so they are told apart by id; the address of a removed
    // coin could be used again for a later one.
    std::set<std::uint64_t> seen;
    std::size_t mostInFlight = 0;
    float smallestScale = 1.0f;
    const Vec2 home = coins.parentSpawn->WorldRect().Center();
    for (int frame = 0; frame < 120; ++frame) {
        game.Frames(1);
        const auto inFlight = CoinsUnder(*coins.parentSpawn);
        for (GameObject* coin : inFlight) {
            if (seen.insert(coin->Id()).second) {
                // A coin may already have moved a little when it is first seen, hence a distance
                // and not an exact position.
                EXPECT_LT((coin->transform.Position() - from).Length(), 40.0f) << "sets off from the start point";
            }
        }
        mostInFlight = std::max(mostInFlight, inFlight.size());
        smallestScale = std::min(smallestScale, coins.GetTransform().LocalScale().x);
        if (frame == 14) {
            // A quarter second in: three coins set off 0.1 s apart, the first more than half way home.
            ASSERT_EQ(inFlight.size(), 3u);
            EXPECT_LT((inFlight.front()->transform.Position() - home).Length(), (from - home).Length() * 0.5f);
            EXPECT_GT(Shown(), 0);
            EXPECT_LT(Shown(), 250);
        }
    }
    EXPECT_EQ(seen.size(), 10u);
    // With a flight of 0.5 s and a coin every 0.1 s about five are in the air together; the sixth
    // allows for a start and a landing that meet in one frame.
    EXPECT_LE(mostInFlight, 6u) << "each coin is gone half a second after it set off";
    EXPECT_TRUE(CoinsUnder(*coins.parentSpawn).empty());
    EXPECT_LT(smallestScale, 0.97f) << "the counter pulsed";
    EXPECT_FLOAT_EQ(coins.GetTransform().LocalScale().x, 1.0f) << "and is back to its size";
    EXPECT_EQ(Label(), "250");
}

// Coins first appear under the burst layer and later under the counter's parentSpawn, so both
// parents have to be empty at the end. The flag before the callback decides whether the label
// counts at all; the balance has changed beforehand either way.
TEST_F(StoreCoinTest, AScatteredFlightBurstsOutFliesHomeAndCountsOnlyWhenAsked) {
    StoreCoin& coins = Start(100);
    CoinRules::AddCoinsNotEarned(50);
    int callbacks = 0;
    coins.SpawnCoinRandomPosition({0.0f, 0.0f}, burstLayer, {40.0f, 40.0f}, {70.0f, 70.0f}, 50, 10, 1.0f, 0.1f, false,
                                  [&] { ++callbacks; });
    std::set<std::uint64_t> burst;
    for (int frame = 0; frame < 170; ++frame) {  // the last coin sets off at 0.9 s and is home by 2.4 s
        game.Frames(1);
        for (GameObject* coin : CoinsUnder(*burstLayer)) {
            burst.insert(coin->Id());
            const Vec2 at = coin->GetComponent<RectTransform>()->AnchoredPosition();
            // The burst range is 40 to each side in the layer's own coordinates; the small
            // addition only absorbs float rounding.
            EXPECT_LE(std::abs(at.x), 40.0f + 1e-3f);
            EXPECT_LE(std::abs(at.y), 40.0f + 1e-3f);
        }
        // 81 frames are 1.35 s. A coin takes 1.5 s from appearing to landing, so the first ones
        // are on their way home but not yet gone.
        if (frame == 80) {
            EXPECT_FALSE(CoinsUnder(*coins.parentSpawn).empty()) << "coins arrive home";
        }
    }
    EXPECT_EQ(burst.size(), 10u);
    EXPECT_TRUE(CoinsUnder(*burstLayer).empty());
    EXPECT_TRUE(CoinsUnder(*coins.parentSpawn).empty());
    EXPECT_EQ(Label(), "100") << "counting off: the label waits for the next InitCoin";
    EXPECT_EQ(callbacks, 0) << "the callback belongs to the counting";
    coins.InitCoin();
    EXPECT_EQ(Label(), "150");

    // Counting on: after the last coin (1 s) and its flight (1 s) the number counts for 1 s.
    CoinRules::EarnCoins(30);
    coins.SpawnCoinRandomPosition({0.0f, 0.0f}, burstLayer, {40.0f, 40.0f}, {70.0f, 70.0f}, 30, 10, 1.0f, 0.1f, true,
                                  [&] { ++callbacks; });
    // Counting starts at 2 s. The checks fall at 1.9 s, just before it, at 2.2 s, during it, and
    // at 3.2 s, after its end at 3 s.
    game.Seconds(1.9);
    EXPECT_EQ(Label(), "150") << "not counting yet: the label still shows the old balance";
    game.Seconds(0.3);
    EXPECT_GE(Shown(), 150);
    EXPECT_LT(Shown(), 180);
    game.Seconds(1.0);
    EXPECT_EQ(Label(), "180");
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(coins.GetTransform().LocalScale().x, 1.0f);
}

// Both kinds of flight are started so that each is cut off. Passing 90 to both does not add it
// twice, because flights only show a change the rules have already stored.
TEST_F(StoreCoinTest, ACounterDestroyedMidFlightSimplyStops) {
    StoreCoin& coins = Start(0);
    CoinRules::EarnCoins(90);
    coins.SpawnCoinRandomPosition({0.0f, 0.0f}, burstLayer, {40.0f, 40.0f}, {70.0f, 70.0f}, 90, 10, 1.0f, 0.1f, true);
    coins.EffectCoin({0.0f, 300.0f}, {70.0f, 70.0f}, 90, 10, 0.5f, 0.1f, true);
    game.Seconds(0.5);
    ASSERT_FALSE(CoinsUnder(*burstLayer).empty());
    coins.GetGameObject().Destroy();
    // The object behind the pointer is going away, so it is cleared to keep the helpers from
    // reading a dead counter. The burst layer is a sibling of the counter and stays valid.
    counter = nullptr;
    game.Seconds(3);  // coins still bursting out find no counter to land in
    EXPECT_TRUE(CoinsUnder(*burstLayer).empty());
    EXPECT_EQ(VariableSystem::StoreCoin(), 90) << "the balance had already changed";
}
