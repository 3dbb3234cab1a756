// Timing as a player feels it: a press is rated where its note was at the press's own time,
// whatever the frame rate, and the windowed song clock follows the music as it is heard.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "BattleHarness.h"
#include "engine/core/Input.h"
#include "gameplay/Judgement.h"
#include "gameplay/LaneInput.h"
#include "gameplay/NoteRules.h"
#include "gameplay/Replay.h"
#include "gameplay/SongClock.h"
#include "options/KeyBindings.h"

using namespace Beatclash;
using namespace Beatclash::GamePlay;
using namespace BattleTest;

namespace {

// Twenty taps, 400 ms apart, turning through the lanes.
std::vector<double> TapTimes() {
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) times.push_back(1000.0 + 400.0 * i);
    return times;
}

std::string TapChart() {
    ChartSection section;
    const auto times = TapTimes();
    for (std::size_t i = 0; i < times.size(); ++i) section.notes.push_back({times[i], static_cast<double>(i % 4), 0});
    return MakeChart(120, 1.0f, {section});
}

struct Rated {
    float strumTime;
    Rating rating;
    float height;
    double atMs;
};

// How far in time a height is from where the note stood at `ms`, from the note's own speed.
double ErrorMs(const Song& song, const NoteObject& note, float height, double ms) {
    const float exact = NoteRules::NoteHeight(0.0f, song.receptorHeight, ms, note.strumTime, Player::visualOffset,
                                              note._scrollSpeed, song.speedDifference);
    const float perMs = std::abs(NoteRules::NoteHeight(0.0f, song.receptorHeight, ms + 1.0, note.strumTime,
                                                       Player::visualOffset, note._scrollSpeed, song.speedDifference) -
                                 exact);
    return std::abs(height - exact) / perMs;
}

}  // namespace

// Replayed presses at random sub-frame times: each is rated with its note's height at the
// press's time, to well within a millisecond, at every frame rate, and gets the rating of
// that exact height.
TEST(BattleTiming, APressIsRatedAtItsOwnTimeAtAnyFrameRate) {
    for (int fps : {30, 60, 144, 240, 1000}) {
        std::mt19937 random(static_cast<unsigned>(fps));
        std::uniform_real_distribution<double> early(-45.0, 45.0);
        std::string text = R"({"events": [)";
        std::vector<double> pressAt;
        for (double t : TapTimes()) {
            const double at = t + early(random);
            pressAt.push_back(at);
            const int lane = static_cast<int>(pressAt.size() - 1) % 4;
            if (text.back() == '}') text += ",";
            text += "{\"t\": " + std::to_string(at) + ", \"lane\": " + std::to_string(lane) + ", \"down\": true},";
            text +=
                "{\"t\": " + std::to_string(at + 60.0) + ", \"lane\": " + std::to_string(lane) + ", \"down\": false}";
        }
        text += "]}";
        std::string error;
        auto replay = Replay::Parse(text, error);
        ASSERT_TRUE(replay) << error;

        Battle b(TapChart(), 11.0, fps);
        auto& lanes = b.GetPlayer().GetGameObject().AddComponent<LaneInput>(b.Engine().GetInput(), KeyBindings{});
        lanes.SetReplay(*replay);
        std::vector<double> worst;
        int rated = 0;
        b.song->onNoteRated = [&](const NoteObject& note, Rating rating, float height, double atMs) {
            if (!note.mustHit) return;
            const auto index = static_cast<std::size_t>(std::lround((note.strumTime - 1000.0) / 400.0));
            ASSERT_LT(index, pressAt.size());
            const double truth = pressAt[index];
            EXPECT_NEAR(atMs, truth, 1e-3) << fps << " fps, note " << index << ": rated at the press's time";
            EXPECT_LE(ErrorMs(*b.song, note, height, truth), 1.0) << fps << " fps, note " << index;
            const float exact = NoteRules::NoteHeight(0.0f, b.song->receptorHeight, truth, note.strumTime,
                                                      Player::visualOffset, note._scrollSpeed, b.song->speedDifference);
            EXPECT_EQ(rating, Judgement::RateNote(exact, b.song->JudgementLine())) << fps << " fps, note " << index;
            ++rated;
        };
        b.UntilEnded();
        EXPECT_EQ(rated, 20) << fps << " fps: every press hit its note";
        EXPECT_EQ(b.song->playerOneStats.missedHits, 0) << fps << " fps";
    }
}

// A key carries its event's own time; pressed between two frames it is rated at that time,
// not at the frame that reads it.
TEST(BattleTiming, AKeyPressedBetweenFramesIsRatedAtItsTimestamp) {
    Battle b(TapChart(), 11.0, 30);
    auto& input = b.Engine().GetInput();
    b.GetPlayer().GetGameObject().AddComponent<LaneInput>(input, KeyBindings{});
    b.UntilPlaying();
    b.UntilClock(1000.0 - 40.0);
    double ratedAt = -1.0;
    b.song->onNoteRated = [&](const NoteObject& note, Rating, float height, double atMs) {
        if (!note.mustHit) return;
        ratedAt = atMs;
        EXPECT_LE(ErrorMs(*b.song, note, height, atMs), 1e-3);
    };
    // 20 ms after the last frame began, on the clock's real time: the next frame reads it
    // about 13 ms later.
    const double pressRealMs = b.Engine().GetClock().RealTime() * 1000.0 + 20.0;
    const double pressSongMs = b.song->SongClockMsAt(pressRealMs / 1000.0);
    input.PushKey(Platform::Key::Left, true, pressRealMs);
    b.Frame();
    ASSERT_GE(ratedAt, 0.0) << "the press hit the first note";
    EXPECT_NEAR(ratedAt, pressSongMs, 1e-6);
    EXPECT_LT(b.song->SongClockMs() - ratedAt, 34.0);
    EXPECT_GT(b.song->SongClockMs() - ratedAt, 5.0) << "the frame came later than the press";
}

// On sound devices whose clocks run off the nominal rate (100 ppm, and 3% either way, as
// SDL's dummy driver does), behind a 30 ms output delay: the song clock anchors on the first
// sample heard and then stays within 5 ms of the music over a whole song, never moving faster
// than the slew limit, and the battle ends when the music ends, with the clock at the song's end.
TEST(BattleTiming, TheSongClockFollowsADriftingSoundDevice) {
    for (double rate : {1.0001, 0.97, 1.03}) {
        const std::string chart = MakeChart(120, 1.0f, {{true, {{1000, 0, 0}}}});
        const double length = 60.0;
        Battle b(chart, length, 60, [](ScriptedServices& s) {
            s.autoPlay = true;
            s.selection.timeDelayNote = 0.5f;
            s.selection.timeDelayMusic = 1.0f;
        });
        ClockAudio& music = *b.audios["music"];
        music.heardRate = rate;
        music.heardLatency = 0.030;
        const double offsetMs = (1.0 - 0.5) * 1000.0;

        b.UntilPlaying();
        bool heardOnce = false;
        double worst = 0.0;
        double largestStep = 0.0;
        int frames = 0;
        while (b.ended == BattleEnding::None && music.IsPlaying() && frames < 200000) {
            const double before = b.song->SongClockMs();
            b.Frame();
            ++frames;
            const auto heard = music.HeardTime();
            if (!heard) continue;
            ASSERT_TRUE(b.song->GetSongClock().Anchored());
            if (!heardOnce) {
                heardOnce = true;
                continue;
            }
            // How far this frame moved the clock beyond the stopwatch's 1/60 s.
            const double moved = b.song->SongClockMs() - before;
            largestStep = std::max(largestStep, std::abs(moved - 1000.0 / 60.0));
            worst = std::max(worst, std::abs(b.song->SongClockMs() - (*heard * 1000.0 + offsetMs)));
        }
        ASSERT_TRUE(heardOnce) << rate << ": the music was heard";
        EXPECT_GT(frames, static_cast<int>(60 * (length / rate - 1.0))) << rate << ": the whole song was followed";
        EXPECT_LE(worst, 5.0) << rate;
        EXPECT_LE(largestStep, SongClock::MAX_SLEW_MS_PER_SECOND / 60.0 + 1e-6) << rate << ": slewed, never jumped";
        b.UntilEnded();
        ASSERT_NE(b.ended, BattleEnding::None);
        EXPECT_NEAR(b.song->endSongClockMs, length * 1000.0 + offsetMs, 100.0) << rate << ": ends with the music";
    }
}

// The clock's own rules: the first heard sample anchors it; after that it learns the sound's
// rate and runs at it, closing any gap without a step; a gap in the sound (a pause) anchors it
// again, keeping the rate it learnt.
TEST(BattleTiming, TheSongClockAnchorsOnceAndThenFollowsTheDevicesRate) {
    SongClock clock;
    clock.Follow(100.0, std::nullopt, 1.0 / 60);
    EXPECT_FALSE(clock.Anchored());
    EXPECT_DOUBLE_EQ(clock.Apply(100.0), 100.0) << "the stopwatch until the sound is heard";
    clock.Follow(130.0, 100.0, 1.0 / 60);
    EXPECT_TRUE(clock.Anchored());
    EXPECT_DOUBLE_EQ(clock.Apply(130.0), 100.0) << "the anchor: the heard position";
    // The sound runs 2% fast for 20 s: the clock takes its rate and keeps within a hair of it.
    double sw = 130.0, heard = 100.0;
    for (int frame = 0; frame < 1200; ++frame) {
        sw += 1000.0 / 60;
        heard += 1.02 * 1000.0 / 60;
        clock.Follow(sw, heard, 1.0 / 60);
        EXPECT_LE(std::abs(clock.Apply(sw) - heard), 5.0) << "frame " << frame;
    }
    EXPECT_NEAR(clock.Rate(), 0.02, 1e-4);
    EXPECT_NEAR(clock.Apply(sw), heard, 0.01);
    EXPECT_NEAR(clock.Apply(sw + 100.0), heard + 102.0, 0.01) << "between frames too, at the learnt rate";
    // A pause, then heard again elsewhere: anchored there, with the rate kept.
    clock.Follow(sw, std::nullopt, 0.25);
    clock.Follow(sw + 16.0, 5000.0, 1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.Apply(sw + 16.0), 5000.0);
    EXPECT_NEAR(clock.Rate(), 0.02, 1e-4);
}

// Through the start delays, before the music starts, the time left reads the whole song (it
// read 0:00, like a song that had ended); once the music plays it counts down from there.
TEST(BattleTiming, TheTimeLeftReadsTheWholeSongUntilTheMusicStarts) {
    const std::string chart = MakeChart(120, 1.0f, {{true, {{1000, 0, 0}}}});
    ClockAudio* music = nullptr;
    Battle b(chart, 75.0, 60, [](ScriptedServices& s) {
        s.songDuration = true;
        s.selection.musicClip = "Song/test/Inst";
        s.selection.timeDelayNote = 1.0f;
        s.selection.timeDelayMusic = 2.0f;
    });
    music = b.audios["music"];
    ASSERT_NE(music, nullptr);
    int framesBefore = 0;
    for (int i = 0; i < 600 && !music->IsPlaying(); ++i) {
        b.Frame();
        if (music->IsPlaying()) break;
        ++framesBefore;
        EXPECT_EQ(b.song->songDurationText, "1:15") << "frame " << i;
    }
    EXPECT_GT(framesBefore, 60) << "the start delays were watched";
    ASSERT_TRUE(music->IsPlaying());
    b.UntilClock(3000.0);
    EXPECT_EQ(b.song->songDurationText, "1 : 13");
}
