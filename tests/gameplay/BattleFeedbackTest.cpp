// What the battle shows a player about their playing: the combo counter, the accuracy so far
// and the early/late marks beside the rating pop-ups, played with presses at known times.
#include <gtest/gtest.h>

#include <string>

#include "BattleHarness.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/Accuracy.h"
#include "gameplay/LaneInput.h"
#include "gameplay/Replay.h"
#include "options/KeyBindings.h"

using namespace Beatclash;
using namespace Beatclash::GamePlay;
using namespace BattleTest;

namespace {

// Four taps a second apart in lanes 0 to 3.
std::string FourTaps() {
    ChartSection section;
    for (int i = 0; i < 4; ++i) section.notes.push_back({1000.0 + 1000.0 * i, static_cast<double>(i), 0});
    return MakeChart(120, 1.0f, {section});
}

// Presses `offsets[i]` ms from note i's time; a missing offset leaves the note unpressed.
Replay PressesAt(const std::vector<std::optional<double>>& offsets) {
    std::string text = R"({"events": [)";
    bool first = true;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Skipping a note leaves i alone, so later presses keep their own lane and time.
        if (!offsets[i]) continue;
        const double at = 1000.0 + 1000.0 * static_cast<double>(i) + *offsets[i];
        const std::string lane = std::to_string(i);
        // The comma depends on `first`, not on i, because note 0 may be the one skipped and a
        // leading comma would break the JSON.
        text += std::string(first ? "" : ",") + "{\"t\": " + std::to_string(at) + ", \"lane\": " + lane +
                ", \"down\": true}, {\"t\": " + std::to_string(at + 50.0) + ", \"lane\": " + lane +
                ", \"down\": false}";
        first = false;
    }
    std::string error;
    // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT; a failed
    // parse is reported and the battle then runs with an empty replay.
    auto replay = Replay::Parse(text + "]}", error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(Replay{});
}

// A copy of what is on screen at one moment, so it can still be checked after the clock has moved
// on.
struct Shown {
    bool active;
    std::string text;
};

Shown Read(Battle& b, const char* path) {
    Platform::GameObject* object = b.Engine().Scenes().Find(std::string("SceneGameplay/battleCanvas/") + path);
    // A missing object reads as inactive with a placeholder text, so a text check fails showing
    // that placeholder instead of crashing on null.
    if (!object) return {false, "<no object>"};
    const auto* text = object->GetComponent<Platform::Text>();
    return {object->ActiveInHierarchy(), text ? text->GetText() : "<no text>"};
}

}  // namespace

TEST(BattleFeedback, TheComboCountsFromTwoAndAMissClearsIt) {
    // Six seconds of music leave room after the last note at 4000 ms.
    Battle b(FourTaps(), 6.0, 60);
    b.GetPlayer()
        .GetGameObject()
        .AddComponent<LaneInput>(b.Engine().GetInput(), KeyBindings{})
        .SetReplay(PressesAt({0.0, 0.0, std::nullopt, 0.0}));
    // Each stop falls between notes: 1300 is after the first press, 2300 after the second, and
    // 3600 after the third note has passed its miss line but before the fourth at 4000.
    b.UntilClock(1300);
    EXPECT_FALSE(Read(b, "txtCombo").active) << "a combo of one shows nothing";
    b.UntilClock(2300);
    EXPECT_TRUE(Read(b, "txtCombo").active);
    EXPECT_EQ(Read(b, "txtCombo").text, "2 COMBO");
    b.UntilClock(3600);
    EXPECT_FALSE(Read(b, "txtCombo").active) << "the missed third note broke the combo";
    b.UntilEnded();
    // Three Sicks and a missed tap: three quarters of the best possible.
    ASSERT_EQ(b.song->playerOneStats.totalSicks, 3);
    // totalNoteHits includes missed taps and hitNotes does not, so the difference here is 4 - 3 =
    // 1.
    ASSERT_EQ(b.song->playerOneStats.totalNoteHits - b.song->playerOneStats.hitNotes, 1);
    EXPECT_EQ(Read(b, "txtAccuracy").text, "Accuracy: 75.0%");
}

TEST(BattleFeedback, AccuracyWeighsEachRatingAndReadsOneDecimal) {
    struct Case {
        PlayerStat stats;
        // Empty means there is no accuracy to show, which is different from 0%.
        std::optional<std::string> want;
    };
    auto stats = [](int sicks, int goods, int bads, int shits, int taps, int hit) {
        PlayerStat s;
        s.totalSicks = sicks;
        s.totalGoods = goods;
        s.totalBads = bads;
        s.totalShits = shits;
        s.totalNoteHits = taps;
        s.hitNotes = hit;
        return s;
    };
    // The last case is (998 + 2/3) / 999 = 99.966...%, which ordinary rounding to one decimal
    // would turn into 100.0.
    const Case cases[] = {
        {PlayerStat{}, std::nullopt},             // nothing judged yet
        {stats(10, 0, 0, 0, 10, 10), "100.0"},    // every piece Sick
        {stats(1, 1, 1, 1, 4, 4), "50.0"},        // (1 + 2/3 + 1/3 + 0) / 4
        {stats(2, 0, 0, 0, 3, 2), "66.6"},        // a missed tap counts as nothing; rounded down
        {stats(998, 1, 0, 0, 999, 999), "99.9"},  // one Good in a thousand never reads 100.0
    };
    for (const Case& c : cases) {
        const auto got = AccuracyPercent(c.stats);
        // This has to stop the test on a mismatch, because `*c.want` below is read on the strength
        // of `got` alone.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_EQ(FormatAccuracy(*got), *c.want);
        }
    }
}

TEST(BattleFeedback, EarlyAndLatePressesAreMarkedUnlessTheMarksAreOff) {
    for (bool marksOn : {true, false}) {
        // The script runs before the scene is built, so the setting is in place from the battle's
        // first frame.
        Battle b(FourTaps(), 6.0, 60, [marksOn](ScriptedServices& s) { s.timingMarks = marksOn; });
        // Presses land at 940 ms in lane 0 and 2060 ms in lane 1; the last two notes have no
        // offset, and the test stops before they arrive.
        b.GetPlayer()
            .GetGameObject()
            .AddComponent<LaneInput>(b.Engine().GetInput(), KeyBindings{})
            .SetReplay(PressesAt({-60.0, 60.0}));
        b.UntilClock(1100);
        // Read now and checked later, because this mark is expected to be gone by the stop at
        // 2200.
        const Shown early = Read(b, "txtTimingLeft");
        b.UntilClock(2200);
        const Shown late = Read(b, "txtTimingDown");
        if (marksOn) {
            EXPECT_TRUE(early.active);
            EXPECT_EQ(early.text, "EARLY");
            EXPECT_TRUE(late.active);
            EXPECT_EQ(late.text, "LATE");
            EXPECT_FALSE(Read(b, "txtTimingLeft").active) << "a mark goes after a moment";
        } else {
            EXPECT_FALSE(early.active);
            EXPECT_FALSE(late.active);
        }
    }
}
