// The player's key bindings in the battle: rebound keys play their lanes and the old ones
// nothing, the bound pause key pauses, and a replay (which names lanes) plays the same
// whatever the keys are.
#include <gtest/gtest.h>

#include "BattleHarness.h"
#include "engine/core/Input.h"
#include "gameplay/LaneInput.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Replay.h"
#include "options/KeyBindings.h"

using namespace Beatclash;
using namespace Beatclash::GamePlay;
using namespace BattleTest;
using Platform::Key;

namespace {

// Four taps, one per lane, and a hold in lane 2.
const std::string CHART = MakeChart(120, 1.0f, {{true, {{1000, 0, 0}, {1500, 1, 0}, {2000, 2, 300}, {2600, 3, 0}}}});

// Presses on time, one 150 ms late, the hold kept through, and a release of each.
const ReplayEvent PRESSES[] = {{1000, 0, true}, {1080, 0, false}, {1650, 1, true}, {1700, 1, false},
                               {2000, 2, true}, {2350, 2, false}, {2600, 3, true}, {2650, 3, false}};

KeyBindings Rebound() {
    KeyBindings b;
    const Key keys[4] = {Key::A, Key::S, Key::W, Key::L};
    for (int lane = 0; lane < 4; ++lane) {
        // The defaults' D F J K are freed first so the new keys never clash with them.
        b.ClearSecond(lane);
        EXPECT_EQ(b.Bind({lane, false}, keys[lane]).Text(), "");
    }
    EXPECT_EQ(b.Bind({BindingSlot::PAUSE, false}, Key::Q).Text(), "");
    return b;
}

PlayerStat PlayWithKeys(const KeyBindings& bindings, const KeyBindings& pressed) {
    Battle b(CHART, 4.0);
    auto& input = b.Engine().GetInput();
    b.GetPlayer().GetGameObject().AddComponent<LaneInput>(input, bindings);
    b.UntilPlaying();
    for (const ReplayEvent& e : PRESSES) {
        b.UntilClock(e.t - 1.0);
        // A key event carries the clock's real time; this one is at the replay's song time.
        const double realMs = b.Engine().GetClock().RealTime() * 1000.0 + (e.t - b.song->SongClockMs());
        input.PushKey(pressed.lanes[static_cast<std::size_t>(e.lane)].key, e.down, realMs);
        b.Frame();
    }
    b.UntilEnded();
    return b.song->playerOneStats;
}

PlayerStat PlayReplay(const KeyBindings& bindings) {
    std::string text = R"({"events": [)";
    for (const ReplayEvent& e : PRESSES) {
        if (text.back() == '}') text += ",";
        text += "{\"t\": " + std::to_string(e.t) + ", \"lane\": " + std::to_string(e.lane) +
                ", \"down\": " + (e.down ? "true" : "false") + "}";
    }
    text += "]}";
    std::string error;
    auto replay = Replay::Parse(text, error);
    EXPECT_TRUE(replay) << error;
    Battle b(CHART, 4.0);
    auto& input = b.GetPlayer().GetGameObject().AddComponent<LaneInput>(b.Engine().GetInput(), bindings);
    input.SetReplay(*replay);
    b.UntilEnded();
    return b.song->playerOneStats;
}

}  // namespace

TEST(BattleKeyBindings, ReboundKeysPlayTheLanesAsTheReplayDoesAndTheOldKeysPlayNothing) {
    const PlayerStat replayed = PlayReplay(KeyBindings{});
    ASSERT_EQ(replayed.hitNotes, 4);
    ASSERT_EQ(replayed.totalGoods, 1) << "the 150 ms late press";

    const PlayerStat withRebound = PlayWithKeys(Rebound(), Rebound());
    EXPECT_EQ(withRebound.hitNotes, replayed.hitNotes);
    EXPECT_EQ(withRebound.totalSicks, replayed.totalSicks);
    EXPECT_EQ(withRebound.totalGoods, replayed.totalGoods);
    EXPECT_EQ(withRebound.currentScore, replayed.currentScore);
    EXPECT_EQ(withRebound.missedHits, 0);

    const PlayerStat oldKeys = PlayWithKeys(Rebound(), KeyBindings{});
    EXPECT_EQ(oldKeys.hitNotes, 0) << "the arrow keys play nothing once rebound";
    EXPECT_EQ(oldKeys.totalSicks + oldKeys.totalGoods, 0);

    const PlayerStat replayedRebound = PlayReplay(Rebound());
    EXPECT_EQ(replayedRebound.hitNotes, replayed.hitNotes) << "a replay names lanes, not keys";
    EXPECT_EQ(replayedRebound.currentScore, replayed.currentScore);
    EXPECT_EQ(replayedRebound.totalGoods, replayed.totalGoods);
}

TEST(BattleKeyBindings, OnlyTheBoundPauseKeyAndTheGamepadStartPause) {
    Battle b(MakeChart(120, 1.0f, {{true, {{3000, 0, 0}}}}), 5.0);
    auto& input = b.Engine().GetInput();
    auto& lanes = b.GetPlayer().GetGameObject().AddComponent<LaneInput>(input, Rebound());
    int pauses = 0;  // the gameplay screens open their pause panel on each
    lanes.onPause = [&] { ++pauses; };
    b.UntilPlaying();
    b.UntilClock(500);
    input.PushKey(Key::Escape, true, 0.0);
    b.Frame();
    EXPECT_EQ(pauses, 0) << "Escape no longer pauses";
    input.PushKey(Key::Q, true, 0.0);
    b.Frame();
    EXPECT_EQ(pauses, 1);
    input.PushKey(Key::PadStart, true, 0.0);
    b.Frame();
    EXPECT_EQ(pauses, 2);
}

// The stored input offset moves a live press back by that much: a player 150 ms late on every
// key is rated as on time. A replay's times are what it means, so it is rated as written.
TEST(BattleKeyBindings, TheInputOffsetRatesLivePressesEarlierButNotReplays) {
    const std::string chart = MakeChart(120, 1.0f, {{true, {{1000, 0, 0}}}});
    const auto firstRating = [&](float inputOffset, bool replayed) {
        Battle b(chart, 3.0, 1000, [&](ScriptedServices& s) { s.selection.inputOffset = inputOffset; });
        auto& input = b.Engine().GetInput();
        auto& lanes = b.GetPlayer().GetGameObject().AddComponent<LaneInput>(input, KeyBindings{});
        std::optional<Rating> rated;
        double ratedAt = 0.0;
        b.song->onNoteRated = [&](const NoteObject& note, Rating rating, float, double atMs) {
            if (note.mustHit && !rated) {
                rated = rating;
                ratedAt = atMs;
            }
        };
        if (replayed) {
            std::string error;
            auto replay = Replay::Parse(
                R"({"events": [{"t": 1150, "lane": 0, "down": true}, {"t": 1200, "lane": 0, "down": false}]})", error);
            lanes.SetReplay(*replay);
        }
        b.UntilPlaying();
        if (!replayed) {
            b.UntilClock(1149.0);
            const double real = b.Engine().GetClock().RealTime() * 1000.0;
            input.PushKey(Key::Left, true, real + (1150.0 - b.song->SongClockMs()));
            b.Frame();
        }
        b.UntilClock(1500.0);
        EXPECT_TRUE(rated) << "offset " << inputOffset << (replayed ? " replayed" : " live");
        return std::pair{rated.value_or(Rating::Shit), ratedAt};
    };
    const auto [late, lateAt] = firstRating(0.0f, false);
    EXPECT_EQ(late, Rating::Good);
    EXPECT_NEAR(lateAt, 1150.0, 1.0);
    const auto [corrected, correctedAt] = firstRating(150.0f, false);
    EXPECT_EQ(corrected, Rating::Sick);
    EXPECT_NEAR(correctedAt, 1000.0, 1.0);
    const auto [replayed, replayedAt] = firstRating(150.0f, true);
    EXPECT_EQ(replayed, Rating::Good) << "a replay is rated at its own times";
    EXPECT_NEAR(replayedAt, 1150.0, 1.0);
}
