// The refill timers: the catch-up when the game starts after being closed, the per-frame
// countdowns, the last-seen time and its text, and the one-controller rule.
#include "data/NameScene.h"
#include "economy/GameplayController.h"

#include "EconomyTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace EconomyTest;
using Beatclash::Platform::Scene;

namespace {

// One builder serves as the start scene of the tests here and, in the one-controller test, as a
// second scene too, so loading that scene makes a second controller.
void BuildWithController(Scene& scene) { GameplayController::CreateIn(scene); }

// Gives the stored text for a moment before the noon at which the games start: 150 gives
// "2024-05-01 11:57:30". A negative argument gives a time after noon, which stands for a clock
// that was put back.
std::string SecondsBeforeNoon(int seconds) {
    return GameplayController::FormatLastSeen(ToDateTime(Noon()).AddSeconds(-seconds));
}

}  // namespace

// Hearts refill every 60 s up to 5. Each case closes the game with some hearts and some
// seconds left, and opens it again at noon.
TEST(GameplayControllerTest, TheHeartCatchUpCreditsTheTimeTheGameWasClosed) {
    // The first values are stored before the start; the want values are read back straight after
    // it, before the test runs further frames.
    struct Case {
        const char* what;
        int hearts;
        int countdown;
        std::optional<std::string> lastSeen;  // nothing: never run before
        int wantHearts;
        int wantCountdown;
    };
    // The absence is divided into whole periods of 60 s: 150 s gives 2 hearts, so 2 becomes 4, and
    // the 30 s left over are not taken off the countdown. An absence shorter than a period only
    // lowers the countdown, 30 - 5 = 25. When that brings it exactly to 0 no heart is given and
    // the countdown becomes 60 - 20 = 40. Reaching 5 hearts puts the countdown at 60, while a
    // balance already above 5 is left as it is.
    const Case cases[] = {
        {"150 s later: 2.5 periods give two hearts, the countdown is kept", 2, 30, SecondsBeforeNoon(150), 4, 30},
        {"5 s later: the countdown drops, no heart", 2, 30, SecondsBeforeNoon(5), 2, 25},
        {"10 minutes later: full, the countdown held at the period", 2, 30, SecondsBeforeNoon(600), 5, 60},
        {"exactly the missing hearts' worth fills up", 2, 30, SecondsBeforeNoon(180), 5, 60},
        {"above the cap after a day away: kept", 7, 60, SecondsBeforeNoon(86400), 7, 60},
        {"a last-seen time in the future: nothing changes", 2, 30, SecondsBeforeNoon(-300), 2, 30},
        {"unparsable text reads as long ago: full", 2, 30, std::string("last tuesday, 5 pm"), 5, 60},
        {"a time not in the written form (no seconds) reads as long ago: full", 2, 30, std::string("2024-05-01 11:59"),
         5, 60},
        {"a time from before the calendar's range saturates: full", 0, 30, std::string("0001-01-01 00:00:00"), 5, 60},
        {"a first start (nothing stored) changes nothing", 2, 30, std::nullopt, 2, 30},
        {"a countdown that reaches 0 while closed becomes the period less the absence", 3, 20, SecondsBeforeNoon(20), 3,
         40},
    };
    // Each case needs its own game: the first-start case depends on no last-seen time remaining
    // from the cases before it. The values must be stored before Start, because the catch-up runs
    // during the start.
    for (const Case& c : cases) {
        HeadlessGame game;
        VariableSystem::StoreHeart(c.hearts);
        VariableSystem::CountTimeGetHeart(c.countdown);
        // Leaving the key unwritten is not the same as storing bad text: an absent time changes
        // nothing, while unreadable text counts as a very long absence and fills the hearts.
        if (c.lastSeen) VariableSystem::TimeEndGame(*c.lastSeen);
        game.Start(Noon(), BuildWithController);
        EXPECT_EQ(VariableSystem::StoreHeart(), c.wantHearts) << c.what;
        EXPECT_EQ(VariableSystem::CountTimeGetHeart(), c.wantCountdown) << c.what;
        ASSERT_TRUE(GameplayController::instance);
        EXPECT_TRUE(GameplayController::instance->timeHeart.empty()) << c.what;
    }
}

// Free spins refill every 7200 s up to the cap (1 unless stored otherwise). The catch-up
// runs two frames after noon, so a time 600 s ahead is 599.97 s away: 599 whole seconds.
TEST(GameplayControllerTest, TheSpinCatchUpCreditsTheTimeTheGameWasClosed) {
    // Like the heart cases, with the cap stored as well. The last-seen time is not optional here,
    // so a first start is not covered for spins.
    struct Case {
        const char* what;
        int maxSpins;
        int spins;
        int countdown;
        std::string lastSeen;
        int wantSpins;
        int wantCountdown;
    };
    // The spin rules differ from the heart rules in three ways. A balance above the cap is cut
    // down to it, 3 to 1. A last-seen time in the future lengthens the countdown, 3600 + 599 =
    // 4199. A time without seconds is accepted, so 11:30 is 1800 s ago and 3600 - 1800 leaves
    // 1800. Whole periods work as for hearts: 14500 s is two periods of 7200 and 100 s over, which
    // adds two spins and keeps the countdown at 100.
    const Case cases[] = {
        {"half a period: the countdown drops", 1, 0, 3600, SecondsBeforeNoon(1800), 0, 1800},
        {"a whole period: the spin is back", 1, 0, 3600, SecondsBeforeNoon(7200), 1, 7200},
        {"3 spins above the cap and a long absence: down to the cap", 1, 3, 7200, SecondsBeforeNoon(86400), 1, 7200},
        {"a last-seen time in the future raises the countdown by the difference", 1, 0, 3600, SecondsBeforeNoon(-600),
         0, 4199},
        {"unparsable text fills the free spins", 1, 0, 3600, "??", 1, 7200},
        {"a time without seconds still counts from that minute", 1, 0, 3600, "2024-05-01 11:30", 0, 1800},
        {"two periods of a cap of three add two", 3, 0, 100, SecondsBeforeNoon(14500), 2, 100},
        {"a clock put back by more than a period never takes a spin away", 3, 1, 3600, SecondsBeforeNoon(-10000), 1,
         13599},
    };
    for (const Case& c : cases) {
        HeadlessGame game;
        // The cap is written under its own key before the start, so that the catch-up already sees
        // it; otherwise the cases with a cap of three would stop at one spin.
        CustomPlayerPrefs::SetInt("MaxSpinFree_KRT", c.maxSpins);
        VariableSystem::AmountFreeSpinLuckyWheel(c.spins);
        VariableSystem::CountTimeGetSpinFree(c.countdown);
        VariableSystem::TimeEndGame(c.lastSeen);
        game.Start(Noon(), BuildWithController);
        EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), c.wantSpins) << c.what;
        EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), c.wantCountdown) << c.what;
    }
}

// A running refill takes 61 ticks, not 60: the countdown goes from 60 to 0 in 60 ticks, and the
// next tick adds the heart and resets the countdown. A tick is 60 frames, so the 59 + 1 frames
// below pin the heart to the exact frame.
TEST(GameplayControllerTest, AHeartArrivesOneTickAfterTheCountdownShowsZero) {
    HeadlessGame game;
    VariableSystem::StoreHeart(3);
    VariableSystem::CountTimeGetHeart(60);  // just reset
    game.Start(Noon(), BuildWithController);
    game.Frames(60 * 60 - 1);  // 60 ticks after the reset (the first update ran as it started)
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 0);
    EXPECT_EQ(VariableSystem::StoreHeart(), 3) << "0 is still shown for one tick";
    // INIT_HEART is how the timer tells the heart counter to refresh. This scene has no counter to
    // take the signal, so the 1 written with the new heart can still be read further down.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(GameplayController::INIT_HEART), 0);
    game.Frames(59);
    EXPECT_EQ(VariableSystem::StoreHeart(), 3);
    game.Frames(1);
    EXPECT_EQ(VariableSystem::StoreHeart(), 4) << "the 61st tick brings the heart";
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 60);
    EXPECT_EQ(CustomPlayerPrefs::GetInt(GameplayController::INIT_HEART), 1) << "the heart counter is told";

    // Full: the countdown is held at the period however long the game runs.
    VariableSystem::StoreHeart(5);
    // Starting from 12 shows that the timer writes the period back; a timer that kept counting
    // would be at about 7 after five seconds.
    VariableSystem::CountTimeGetHeart(12);
    game.Seconds(5);
    EXPECT_EQ(VariableSystem::StoreHeart(), 5);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 60);
}

// The spin timer follows the same order as the heart timer: 2 s bring the countdown to 0 and the
// third second brings the spin. Both must count on unscaled time, or the wait would grow by as
// long as the game is paused.
TEST(GameplayControllerTest, SpinsRefillWhileTheGameRunsEvenWithTimeStopped) {
    HeadlessGame game;
    VariableSystem::AmountFreeSpinLuckyWheel(0);
    VariableSystem::CountTimeGetSpinFree(2);
    game.Start(Noon(), BuildWithController);
    // Set after the start, so the scene comes up at normal speed and only the ticking is tested
    // against a scale of 0.
    game.GetEngine().GetClock().SetTimeScale(0.0f);  // a full-screen advertisement is up
    game.Seconds(2);
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 0);
    game.Seconds(1);
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 1);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 7200);
    game.Seconds(3);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 7200) << "held at the period once at the cap";
}

// The text holds whole seconds and drops the fraction: a start at 12:00:00.500 is written as
// 12:00:00, and half a second later the text moves on to 12:00:01.
TEST(GameplayControllerTest, TheLastSeenTimeIsWrittenEveryFrameInOneFixedForm) {
    HeadlessGame game;
    game.Start(Noon() + milliseconds{500}, BuildWithController);
    EXPECT_EQ(VariableSystem::TimeEndGame(), "2024-05-01 12:00:00");
    game.Seconds(0.5);
    EXPECT_EQ(VariableSystem::TimeEndGame(), "2024-05-01 12:00:01") << "follows the clock, whole seconds";

    // The form reads back to the same second, also across a year's end and a leap day.
    const DateTime moments[] = {*DateTime::FromParts(2024, 12, 31, 23, 59, 59, 999),
                                *DateTime::FromParts(2024, 2, 29, 0, 0, 0),
                                *DateTime::FromParts(9999, 12, 31, 23, 59, 59)};
    for (DateTime moment : moments) {
        const std::string text = GameplayController::FormatLastSeen(moment);
        for (const DateTime::Reading reading : {DateTime::Reading::Strict, DateTime::Reading::Lenient}) {
            // Formatting loses the milliseconds, so they are taken off the expected value too: 999
            // ms at 10,000 ticks each is 9,990,000 ticks. Both readings must agree on text the
            // game wrote itself.
            EXPECT_EQ(GameplayController::ParseLastSeen(text, reading), moment.AddTicks(-moment.Millisecond() * 10'000))
                << text;
        }
    }
    // Text that neither reading accepts becomes the earliest date, not an error, which is why the
    // catch-up treats it as a very long absence.
    for (const DateTime::Reading reading : {DateTime::Reading::Strict, DateTime::Reading::Lenient}) {
        EXPECT_EQ(GameplayController::ParseLastSeen("", reading), DateTime::MinValue());
        EXPECT_EQ(GameplayController::ParseLastSeen("05/01/2024 12:00:00 PM", reading), DateTime::MinValue());
    }
    // The whole calendar spans about 315 billion seconds, far more than an int holds. The result
    // must stop at the limits, because a wrapped value could change sign and make a long absence
    // look like a time in the future.
    EXPECT_EQ(GameplayController::WholeSecondsBetween(DateTime::MinValue(), DateTime::MaxValue()), INT32_MAX);
    EXPECT_EQ(GameplayController::WholeSecondsBetween(DateTime::MaxValue(), DateTime::MinValue()), INT32_MIN);
}

// One heart and a countdown of 50 keep the timer in plain counting for the whole test: it is below
// the cap, so it is not held at 60, and it does not reach 0.
TEST(GameplayControllerTest, ASecondControllerDestroysItselfAndTheFirstCountsAlone) {
    HeadlessGame game;
    VariableSystem::StoreHeart(1);
    VariableSystem::CountTimeGetHeart(50);
    auto& engine = game.Start(Noon(), BuildWithController);
    GameplayController* first = GameplayController::instance.Get();
    ASSERT_NE(first, nullptr);
    engine.Scenes().RegisterScene(Beatclash::Data::NameScene::SceneHome, "SceneHome", BuildWithController);
    engine.Scenes().LoadScene(Beatclash::Data::NameScene::SceneHome);
    // Gives the new scene time to come up and its extra controller time to remove itself before
    // the lookups.
    game.Frames(2);
    EXPECT_EQ(GameplayController::instance.Get(), first);
    EXPECT_EQ(engine.Scenes().Find("SceneHome/gameplayController"), nullptr) << "the copy removed itself";
    EXPECT_NE(engine.Scenes().Find("Persistent/gameplayController"), nullptr) << "the first survived the load";
    // Three seconds must take off exactly 3. Two live controllers working on the same stored
    // countdown would take off 6.
    const int before = VariableSystem::CountTimeGetHeart();
    game.Seconds(3);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), before - 3) << "one timer, one tick a second";
}

// The setting is stored before the start because the request is made as the controller starts. The
// extra second would reveal a request that is repeated later.
TEST(GameplayControllerTest, StartingWakesTheVibrationOnlyWhenThePlayerHasItOn) {
    for (bool vibrationOn : {true, false}) {
        HeadlessGame game;
        VariableSystem::Vibration(vibrationOn);
        game.Start(Noon(), BuildWithController);
        game.Seconds(1);
        const auto& requests = game.GetVibration().Requests();
        if (vibrationOn) {
            ASSERT_EQ(requests.size(), 1u) << "once, at the start";
            EXPECT_EQ(requests.front().milliseconds, 1);
            EXPECT_EQ(requests.front().amplitude, 1);
        } else {
            EXPECT_TRUE(requests.empty());
        }
    }
}
