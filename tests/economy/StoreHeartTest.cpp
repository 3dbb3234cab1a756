// The heart counter: its countdown label, the "0" and refresh rules that follow the refill
// timer, and heart rewards that count up and are added when the counting ends (or when the
// counter goes first).
#include "economy/StoreHeart.h"

#include "EconomyTestSupport.h"
#include "economy/GameplayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"

#include <gtest/gtest.h>

#include <string>

using namespace EconomyTest;
using namespace Beatclash::Platform;

namespace {

// As in the coin tests, Start must come first, because the helpers read through counter.
class StoreHeartTest : public ::testing::Test {
 protected:
    // Without the timer nothing refills, so the balance changes only through the test and the
    // counter. The tests of rewards rely on that for exact sums.
    StoreHeart& Start(int hearts, int countdown, bool withTimer = false) {
        VariableSystem::StoreHeart(hearts);
        VariableSystem::CountTimeGetHeart(countdown);
        game.Start(Noon(), [this, withTimer](Scene& scene) {
            if (withTimer) GameplayController::CreateIn(scene);
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<RectTransform>().Stretch();
            counter = &StoreHeart::Build(canvas);
        });
        return *counter;
    }
    std::string Label() const { return counter->txtHeart->GetText(); }
    bool CountdownShown() const { return counter->txtCountTime->GetGameObject().ActiveInHierarchy(); }
    std::string Countdown() const { return counter->txtCountTime->GetText(); }

    HeadlessGame game;
    StoreHeart* counter = nullptr;
};

}  // namespace

TEST(StoreHeartCountdownTest, MinutesWithinTheHourAndSecondsWithTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The minutes wrap at the hour and the hours are dropped: 3661 s are 61 minutes and 1 second,
    // shown as 1 : 01. A negative time shows as zero.
    const Case cases[] = {{60, "(1 : 00)"},   {75, "(1 : 15)"},    {9, "(0 : 09)"}, {0, "(0 : 00)"},
                          {3661, "(1 : 01)"}, {7199, "(59 : 59)"}, {-3, "(0 : 00)"}};
    for (const Case& c : cases) EXPECT_EQ(StoreHeart::CountdownText(c.seconds), c.text) << c.seconds;
}

// Runs the timer and the counter together. From a countdown of 1 the first second shows zero and
// the second brings the heart, with the signal that makes the label refresh.
TEST_F(StoreHeartTest, TheLabelsFollowTheBalanceAndTheRefillTimer) {
    Start(0, 1, /*withTimer=*/true);
    EXPECT_EQ(Label(), "0");
    ASSERT_TRUE(CountdownShown());
    EXPECT_EQ(Countdown(), "(0 : 01)");
    game.Seconds(1);
    EXPECT_EQ(Countdown(), "(0 : 00)");
    EXPECT_EQ(Label(), "0");
    game.Seconds(1);  // the timer adds the heart and signals the counter
    EXPECT_EQ(VariableSystem::StoreHeart(), 1);
    EXPECT_EQ(Label(), "1");
    // The default of -1 separates a signal that was taken, which leaves 0, from a key that was
    // never written.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(GameplayController::INIT_HEART, -1), 0) << "the signal is taken";
    EXPECT_EQ(Countdown(), "(1 : 00)");

    VariableSystem::StoreHeart(5);  // full: the countdown goes
    game.Frames(1);
    EXPECT_FALSE(CountdownShown());
    VariableSystem::StoreHeart(4);
    game.Frames(1);
    EXPECT_TRUE(CountdownShown());

    // No signal is sent for this change, so the counter has to notice the 0 by itself.
    VariableSystem::StoreHeart(0);  // spent elsewhere: the label drops to 0 on its own
    game.Frames(1);
    EXPECT_EQ(Label(), "0");
}

// Hearts work the other way round from coins: the label counts first and the balance follows at
// the end. Three hearts at 0.1 s apart give 0.3 s of counting, so 10 frames (0.17 s) fall inside
// it and 20 frames (0.33 s) after it.
TEST_F(StoreHeartTest, ARewardCountsUpAndIsAddedWhenTheCountingEnds) {
    StoreHeart& hearts = Start(2, 60);
    hearts.EffectHeart({0.0f, 300.0f}, {70.0f, 70.0f}, 3, 3, 0.5f, 0.1f, true);
    EXPECT_FLOAT_EQ(hearts.timeInit, 0.3f);
    game.Frames(10);
    EXPECT_EQ(VariableSystem::StoreHeart(), 2) << "the counter adds the hearts at the end";
    const int shown = std::stoi(Label());
    EXPECT_GT(shown, 2);
    EXPECT_LT(shown, 5);
    game.Frames(10);
    EXPECT_EQ(VariableSystem::StoreHeart(), 5);
    EXPECT_EQ(Label(), "5");
    game.Seconds(1);
    EXPECT_FLOAT_EQ(hearts.GetTransform().LocalScale().x, 1.0f) << "the pulse is over";
    EXPECT_EQ(hearts.parentSpawn->GetGameObject().ChildCount(), 0u) << "every flying heart landed";

    // From 0 hearts the count is shown too, not held at "0".
    VariableSystem::StoreHeart(0);
    game.Frames(1);
    hearts.timeInit = 1.0f;
    // Half of the second shows half of the four hearts; the remaining 0.6 s pass the end, where
    // they are added.
    hearts.SetHeart(4, +1);
    game.Seconds(0.5);
    EXPECT_EQ(Label(), "2");
    game.Seconds(0.6);
    EXPECT_EQ(VariableSystem::StoreHeart(), 4);
}

// The reward exists only in the counter until the count ends, so hiding or destroying the counter
// has to pay it out, or the player would lose it.
TEST_F(StoreHeartTest, LeavingTheScreenMidCountStillAddsTheReward) {
    StoreHeart& hearts = Start(1, 60);
    hearts.timeInit = 1.0f;
    hearts.SetHeart(2, +1);
    game.Seconds(0.3);
    hearts.GetGameObject().SetActive(false);  // the panel is hidden
    EXPECT_EQ(VariableSystem::StoreHeart(), 3);
    hearts.GetGameObject().SetActive(true);
    // Longer than the count would have lasted, so one that resumed and paid again would show here.
    game.Seconds(2);
    EXPECT_EQ(VariableSystem::StoreHeart(), 3) << "added once";

    // Both rewards are still unpaid when the counter is destroyed, so the balance must go from 3
    // to 3 + 1 + 1 = 5.
    hearts.SetHeart(1, +1);
    hearts.SetHeart(1, +1);  // a second reward while the first counts
    game.Seconds(0.2);
    hearts.GetGameObject().Destroy();
    game.Frames(1);
    EXPECT_EQ(VariableSystem::StoreHeart(), 5) << "neither reward is lost";
}
