// Every press counts, in time order: inside a frame the battle plays presses, releases,
// misses and the opponent's notes at their own times, so the result of a replay does not
// depend on the frame rate, and matches a model of the rules that takes every event at its
// exact time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BattleHarness.h"
#include "engine/core/Input.h"
#include "gameplay/Judgement.h"
#include "gameplay/LaneInput.h"
#include "gameplay/NoteRules.h"
#include "gameplay/Replay.h"
#include "options/KeyBindings.h"

using namespace Beatclash;
using namespace Beatclash::GamePlay;
using namespace BattleTest;

namespace {

struct Press {
    double down;
    double up;
    int lane;
};

std::string ReplayText(const std::vector<Press>& presses) {
    std::vector<ReplayEvent> events;
    for (const Press& p : presses) {
        events.push_back({p.down, p.lane, true});
        events.push_back({p.up, p.lane, false});
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : events) list.push_back({{"t", e.t}, {"lane", e.lane}, {"down", e.down}});
    return nlohmann::json{{"events", list}}.dump();
}

struct Played {
    PlayerStat player;
    PlayerStat opponent;
};

// Plays the chart with the replay fed through the lane input, at `fps`, to the end.
Played Play(const std::string& chart, const std::vector<Press>& presses, double musicLength, int fps) {
    std::string error;
    auto replay = Replay::Parse(ReplayText(presses), error);
    EXPECT_TRUE(replay) << error;
    Battle b(chart, musicLength, fps, [](ScriptedServices& s) { s.noDie = true; });
    auto& lanes = b.GetPlayer().GetGameObject().AddComponent<LaneInput>(b.Engine().GetInput(), KeyBindings{});
    if (replay) lanes.SetReplay(*replay);
    b.UntilEnded();
    EXPECT_NE(b.ended, BattleEnding::None) << "the battle ended";
    return {b.song->playerOneStats, b.song->playerTwoStats};
}

// The chart's notes move at speed / 200 units a millisecond, down towards the line at 0.
constexpr float SPEED = 2.0f;
float HeightAt(double noteMs, double atMs) {
    return NoteRules::NoteHeight(0.0f, 0.0f, atMs, static_cast<float>(noteMs), 0.0f, -SPEED / 100.0f, 0.0f);
}
double MissTime(double noteMs) { return noteMs + 1.0 / (SPEED / 200.0); }    // height -1
double EnterTime(double noteMs) { return noteMs - 1.25 / (SPEED / 200.0); }  // height +1.25

// The rules for tap notes of the player, one press at a time, every event at its own time:
// a note still there past its miss time is missed; a press hits its lane's first note when
// that note is inside the hit area then, rated where it stands; a press with nothing to hit
// is a miss, charged once until the lane is released; a lane held armed hits a note the
// moment it enters the hit area.
PlayerStat Model(const std::vector<std::array<double, 2>>& notes, const std::vector<Press>& presses) {
    std::array<std::vector<double>, 4> lanes;
    for (const auto& n : notes) lanes[static_cast<std::size_t>(n[1])].push_back(n[0]);
    for (auto& lane : lanes) std::sort(lane.begin(), lane.end());
    PlayerStat s;
    std::array<bool, 4> missHit{};
    auto miss = [&] {
        ++s.missedHits;
        ++s.totalNoteHits;
        s.currentCombo = 0;
    };
    auto hit = [&](float height) {
        const Rating r = Judgement::RateNote(height, 0.0f);
        ++s.totalNoteHits;
        ++s.hitNotes;
        if (r == Rating::Sick) ++s.totalSicks;
        if (r == Rating::Good) ++s.totalGoods;
        if (r == Rating::Bad) ++s.totalBads;
        if (r == Rating::Shit) ++s.totalShits;
        s.currentCombo = r == Rating::Shit ? 0 : s.currentCombo + 1;
        s.highestCombo = std::max(s.highestCombo, s.currentCombo);
    };
    // Notes missed before `t`, in time order across the lanes.
    auto missUntil = [&](double t) {
        for (;;) {
            std::size_t first = 4;
            for (std::size_t l = 0; l < 4; ++l) {
                if (!lanes[l].empty() && MissTime(lanes[l].front()) < t &&
                    (first == 4 || lanes[l].front() < lanes[first].front())) {
                    first = l;
                }
            }
            if (first == 4) return;
            lanes[first].erase(lanes[first].begin());
            miss();
        }
    };
    std::vector<Press> ordered = presses;
    std::sort(ordered.begin(), ordered.end(), [](const Press& a, const Press& b) { return a.down < b.down; });
    for (const Press& p : ordered) {
        const auto l = static_cast<std::size_t>(p.lane);
        missUntil(p.down);
        auto& lane = lanes[l];
        if (!lane.empty() && std::fabs(HeightAt(lane.front(), p.down)) <= 1.25f) {
            hit(HeightAt(lane.front(), p.down));
            lane.erase(lane.begin());
        } else {
            for (std::size_t j = 0; j < 4; ++j) {
                if (missHit[j]) continue;
                missHit[j] = true;
                if (j == l) miss();
            }
            // Held and armed: the next note hits as it enters the area, if it is still
            // the lane's first then.
            if (!lane.empty() && EnterTime(lane.front()) < p.up) {
                const double at = EnterTime(lane.front());
                missUntil(at);
                if (!lane.empty() && EnterTime(lane.front()) == at) {
                    hit(HeightAt(lane.front(), at));
                    lane.erase(lane.begin());
                }
            }
        }
        missHit[l] = false;
    }
    missUntil(1e18);
    s.currentScore = 0;
    return s;
}

std::string TapChart(const std::vector<std::array<double, 2>>& notes) {
    ChartSection section;
    for (const auto& n : notes) section.notes.push_back({n[0], n[1], 0});
    return MakeChart(120, SPEED, {section});
}

// What the model does not keep: the score (its points come from the game's services).
PlayerStat Counted(PlayerStat s) {
    s.currentScore = 0;
    return s;
}

struct HeldOut {
    std::vector<std::array<double, 2>> notes;  // time, lane
    std::vector<Press> presses;
    double length;
};

// A small chart and replay made from a seed: taps at uneven gaps across the lanes, and taps
// of 15 ms around them (early, late, past the miss line, and strays), one at a time.
HeldOut MakeHeldOut(unsigned seed) {
    std::mt19937 random(seed);
    HeldOut h;
    double t = 800.0;
    for (int i = 0; i < 18; ++i) {
        t += std::uniform_real_distribution<double>(90.0, 420.0)(random);
        h.notes.push_back({std::round(t), static_cast<double>(std::uniform_int_distribution<int>(0, 3)(random))});
    }
    std::vector<Press> presses;
    for (const auto& n : h.notes) {
        if (std::uniform_real_distribution<double>(0, 1)(random) < 0.15) continue;
        const double at = n[0] + std::uniform_real_distribution<double>(-150.0, 125.0)(random);
        presses.push_back({at, at + 15.0, static_cast<int>(n[1])});
    }
    for (int i = 0; i < 3; ++i) {
        const double at = std::uniform_real_distribution<double>(900.0, t)(random);
        presses.push_back({at, at + 15.0, std::uniform_int_distribution<int>(0, 3)(random)});
    }
    std::sort(presses.begin(), presses.end(), [](const Press& a, const Press& b) { return a.down < b.down; });
    for (const Press& p : presses) {
        if (h.presses.empty() || p.down > h.presses.back().up + 5.0) h.presses.push_back(p);
    }
    h.length = (t + 1000.0) / 1000.0;
    return h;
}

}  // namespace

// Sub-frame cases at 30, 60 and 144 fps, each against the same replay at 1000 fps and the
// count the rules give. The note is at 1000 ms; it is missed at 1100 ms.
TEST(BattleInputOrder, EventsInsideAFrameCountAtTheirOwnTimes) {
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int hits, misses;
    };
    const std::vector<Case> cases = {
        {"a 15 ms tap inside one frame", {{1003.0, 1018.0, 0}}, 1, 0},
        {"a 2 ms tap", {{995.0, 997.0, 0}}, 1, 0},
        {"a press 5 ms before the miss time", {{1095.0, 1110.0, 0}}, 1, 0},
        {"a press 5 ms after the miss time", {{1105.0, 1120.0, 0}}, 0, 2},
        {"two taps of one lane inside a frame", {{1001.0, 1004.0, 0}, {1006.0, 1009.0, 0}}, 1, 1},
        {"a tap on the wrong lane, then the right one", {{998.0, 1003.0, 1}, {1008.0, 1012.0, 0}}, 1, 1},
    };
    const std::string chart = TapChart({{1000.0, 0.0}});
    for (const Case& c : cases) {
        const Played exact = Play(chart, c.presses, 2.5, 1000);
        EXPECT_EQ(exact.player.hitNotes, c.hits) << c.what << " at 1000 fps";
        EXPECT_EQ(exact.player.missedHits, c.misses) << c.what << " at 1000 fps";
        for (int fps : {30, 60, 144}) {
            const Played p = Play(chart, c.presses, 2.5, fps);
            EXPECT_EQ(p.player, exact.player) << c.what << " at " << fps << " fps";
        }
    }
}

// A hold's pieces count while the lane is held: let go inside the frame where the hold ends,
// after its last piece reached the line, it scores every piece; let go before that, it does not.
TEST(BattleInputOrder, AReleaseInsideTheFrameWhereItsHoldEndsKeepsTheHold) {
    // A hold of 500 ms at bpm 120: pieces every 125 ms; the last one reaches its line
    // (0.25 below) at about 1625 ms.
    ChartSection section;
    section.notes.push_back({1000.0, 0, 500.0});
    const std::string chart = MakeChart(120, SPEED, {section});
    auto pieces = [&](double releaseAt, int fps) {
        const Played p = Play(chart, {{1000.0, releaseAt, 0}}, 3.0, fps);
        return p.player.totalSicks + p.player.totalGoods + p.player.totalBads + p.player.totalShits;
    };
    const int whole = pieces(1900.0, 1000);
    const int cut = pieces(1500.0, 1000);
    ASSERT_GT(whole, cut) << "letting go early loses pieces";
    for (int fps : {30, 60, 144}) {
        EXPECT_EQ(pieces(1900.0, fps), whole) << fps << " fps";
        EXPECT_EQ(pieces(1500.0, fps), cut) << fps << " fps";
        // Held a hair past the last piece's line inside a long frame: still whole.
        EXPECT_EQ(pieces(1640.0, fps), whole) << fps << " fps";
    }
}

// Keys pressed and released between two frames, from the engine's own input events with
// their real timestamps, count as a press and a release.
TEST(BattleInputOrder, AKeyTappedBetweenFramesHits) {
    Battle b(TapChart({{1000.0, 0.0}, {1400.0, 1.0}}), 2.5, 30);
    auto& input = b.Engine().GetInput();
    b.GetPlayer().GetGameObject().AddComponent<LaneInput>(input, KeyBindings{});
    b.UntilPlaying();
    b.UntilClock(1000.0 - 20.0);
    const double realMs = b.Engine().GetClock().RealTime() * 1000.0;
    input.PushKey(Platform::Key::Left, true, realMs + 5.0);
    input.PushKey(Platform::Key::Left, false, realMs + 12.0);
    b.Frame();
    EXPECT_EQ(b.song->playerOneStats.hitNotes, 1) << "the arrow key's tap hit";
    b.UntilClock(1400.0 - 20.0);
    const double laterMs = b.Engine().GetClock().RealTime() * 1000.0;
    input.PushKey(Platform::Key::F, true, laterMs + 3.0);
    input.PushKey(Platform::Key::F, false, laterMs + 4.0);
    b.Frame();
    EXPECT_EQ(b.song->playerOneStats.hitNotes, 2) << "the second key set's tap hit";
    EXPECT_EQ(b.song->playerOneStats.missedHits, 0);
}

// Held-out charts and replays of 15 ms taps: at 30, 60 and 144 fps every one gives the
// result of 1000 fps, and that result is the one the rules give at exact times.
TEST(BattleInputOrder, HeldOutReplaysMatchAtEveryFrameRate) {
    int matched = 0, total = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const HeldOut h = MakeHeldOut(seed);
        const std::string chart = TapChart(h.notes);
        const PlayerStat want = Model(h.notes, h.presses);
        const Played exact = Play(chart, h.presses, h.length, 1000);
        EXPECT_EQ(Counted(exact.player), want) << "seed " << seed << " at 1000 fps against the rules";
        for (int fps : {30, 60, 144}) {
            const Played p = Play(chart, h.presses, h.length, fps);
            ++total;
            const bool same = Counted(p.player) == want && p.player == exact.player && p.opponent == exact.opponent;
            if (same) ++matched;
            EXPECT_TRUE(same) << "seed " << seed << " at " << fps << " fps: " << p.player.hitNotes << " hits, "
                              << p.player.missedHits << " misses; the rules give " << want.hitNotes << " and "
                              << want.missedHits;
        }
    }
    EXPECT_EQ(matched, total);
}
