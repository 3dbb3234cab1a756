// The animation set-up wrappers: the no-restart rule, the guards without a skeleton, skins,
// flips and time scale, and the interface wrapper's starting animation and rebuild.
#include "CharacterTestSupport.h"

#include "base/Log.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "gameplay/SetupAnimation.h"
#include "gameplay/SetupAnimationCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Beatclash::GamePlay {
namespace {

using Testing::EngineFixture;

// Collects every log line while it is in scope. The listener keeps a pointer to this object, so
// the object must stay where it is and remove the listener when it ends. The lines are declared
// before the handle, so they exist by the time the listener is registered.
struct LogCapture {
    std::vector<std::string> lines;
    int handle;
    LogCapture()
        : handle(Platform::AddLogListener(
              [this](Platform::LogLevel, std::string_view text) { lines.emplace_back(text); })) {}
    ~LogCapture() { Platform::RemoveLogListener(handle); }
};

using SetupAnimationTest = EngineFixture;

// SetAnimation compares by name and ignores a repeat, so callers may ask for the same animation
// over and over. ResetAnimation is the way to start it again and to change its loop flag.
TEST_F(SetupAnimationTest, SetAnimationLeavesThePlayingAnimationAloneAndResetRestartsIt) {
    auto& object = NewCharacter("boy");
    auto& wrapper = object.AddComponent<SetupAnimation>();
    wrapper.SetAnimation("idle", true);
    RunSeconds(0.5);
    const auto* entry = wrapper.myAnimationState->GetCurrent(0);
    ASSERT_TRUE(entry);
    // Copied before the repeated call. No frame runs between the two, so any difference in time
    // would come from the call itself.
    const float playedFor = entry->trackTime;
    EXPECT_NEAR(playedFor, 0.5f, 0.02f);

    wrapper.SetAnimation("idle", false);  // already playing: nothing changes, not even the loop flag
    EXPECT_EQ(wrapper.myAnimationState->GetCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->trackTime, playedFor);
    EXPECT_TRUE(entry->loop);

    wrapper.SetAnimation("left", false);  // a different animation replaces it
    EXPECT_EQ(wrapper.CurrentAnimationName(), "left");
    RunSeconds(0.25);
    wrapper.ResetAnimation("left", true);  // the same one, started over
    // The entry is fetched again here, since the pointer taken earlier belonged to "idle", which
    // has been replaced. A time of exactly zero shows the restart after 15 frames of play.
    EXPECT_FLOAT_EQ(wrapper.myAnimationState->GetCurrent(0)->trackTime, 0.0f);
    EXPECT_TRUE(wrapper.myAnimationState->GetCurrent(0)->loop);

    wrapper.SetAnimation("", true);  // no name: nothing
    // Neither an empty name nor an unknown one clears the track; "left" stays current.
    wrapper.SetAnimation("nonexistent", true);
    EXPECT_EQ(wrapper.CurrentAnimationName(), "left");
}

// There are two ways to have no skeleton: no component at all, and a component whose named
// skeleton cannot be found. The wrapper has to treat both alike.
TEST_F(SetupAnimationTest, EveryOperationWithoutASkeletonDoesNothing) {
    LogCapture log;
    auto& bare = NewObject("bare");
    auto& wrapper = bare.AddComponent<SetupAnimation>();
    auto& broken = NewObject("broken");
    broken.AddComponent<Platform::SkeletonWorldComponent>().skeletonName = "no_such_character";
    auto& brokenWrapper = broken.AddComponent<SetupAnimation>();

    for (SetupAnimation* w : {&wrapper, &brokenWrapper}) {
        EXPECT_EQ(w->mySkeletonAnimation, nullptr);
        w->SetFlipX(true);
        w->SetFlipY(true);
        w->SetSkin("Skin_Gold");
        w->SetAnimation("idle", true);
        w->ResetAnimation("idle", true);
        w->SetTimeScale(2.0f);
        // Without a skeleton the time scale reads as -1, which callers can tell apart from a real
        // scale such as 0 or 1.
        EXPECT_FLOAT_EQ(w->GetTimeScale(), -1.0f);
        EXPECT_EQ(w->CurrentAnimationName(), "");
        EXPECT_FLOAT_EQ(w->GetAnimationDuration("idle"), 0.0f);
    }
    // Earlier lines are dropped so that the comparison sees only what SetAttachment logs.
    log.lines.clear();
    wrapper.SetAttachment("face", "grin");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Skeleton null--"}));
    // The objects also have to get through the engine's own frame updates without a skeleton.
    RunFrames(2);
}

// The components of an object may be added in either order: a wrapper that found nothing when
// created looks again when it is next used.
TEST_F(SetupAnimationTest, FindsASkeletonAddedAfterItWasCreated) {
    auto& object = NewObject("late");
    auto& wrapper = object.AddComponent<SetupAnimation>();
    EXPECT_EQ(wrapper.mySkeletonAnimation, nullptr);
    object.AddComponent<Platform::SkeletonWorldComponent>().skeletonData = Testing::CharacterData();
    // This call does the second lookup and then plays the animation, so the first request is not
    // lost.
    wrapper.SetAnimation("up", true);
    EXPECT_NE(wrapper.mySkeletonAnimation, nullptr);
    EXPECT_EQ(wrapper.CurrentAnimationName(), "up");
}

TEST_F(SetupAnimationTest, SkinFlipAttachmentAndTimeScaleReachTheSkeleton) {
    auto& object = NewCharacter("boy");
    auto& wrapper = object.AddComponent<SetupAnimation>();
    const auto face = static_cast<std::size_t>(wrapper.mySkeleton->Data().FindSlot("face"));
    // Reads the slot afresh on each call, because changing the attachment or the skin replaces
    // what the slot points to.
    const auto image = [&] { return wrapper.mySkeleton->Slots()[face].attachment->image; };

    // "grin" exists only in the default skin, which makes the return to "calm" visible when the
    // skin changes.
    wrapper.SetAttachment("face", "grin");
    EXPECT_EQ(image(), "skeletons/character/grin.svg");
    // A new skin starts from the set-up pose: the face goes back to "calm", in gold.
    wrapper.SetSkin("Skin_Gold");
    EXPECT_EQ(image(), "skeletons/character/calm_gold.svg");

    wrapper.SetFlipX(true);
    EXPECT_TRUE(wrapper.mySkeleton->FlipX());
    // The two flips are independent: setting one must not disturb the other.
    EXPECT_FALSE(wrapper.mySkeleton->FlipY());
    wrapper.SetFlipY(true);
    EXPECT_TRUE(wrapper.mySkeleton->FlipY());

    wrapper.SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(wrapper.GetTimeScale(), 0.5f);
    wrapper.SetAnimation("idle", true);
    // One second of game time at half speed moves the track by 0.5 s.
    RunSeconds(1.0);
    EXPECT_NEAR(wrapper.myAnimationState->GetCurrent(0)->trackTime, 0.5f, 0.02f);
}

// Checks that each frame moves the pose by the same amount, and that stopping the engine's clock
// stops the animation even though the wrapper's own time scale is untouched.
TEST_F(SetupAnimationTest, AnimationsFollowTheGameClockAndStopAtTimeScaleZero) {
    auto& object = NewCharacter("boy");
    auto& wrapper = object.AddComponent<SetupAnimation>();
    wrapper.SetAnimation("left", false);
    // The sing animation swings the body 0 -> 10 degrees over 0.5 s: sample it frame by frame.
    std::vector<float> angles;
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrame();
        // Read through the component: a headless run poses a skeleton only when it is looked at.
        angles.push_back(wrapper.mySkeletonAnimation->GetSkeleton()->Bones()[1].rotation);
    }
    for (std::size_t i = 1; i < angles.size(); ++i) {
        // 10 degrees over 0.5 s at 60 frames a second is 30 steps of a third of a degree. The
        // first sample has none before it to compare with, so the loop starts at 1.
        EXPECT_NEAR(angles[i] - angles[i - 1], 10.0f / 30.0f, 1e-3f) << "frame " << i;  // even steps
    }
    engine.GetClock().SetTimeScale(0.0f);
    const float frozen = wrapper.myAnimationState->GetCurrent(0)->trackTime;
    RunFrames(10);
    EXPECT_FLOAT_EQ(wrapper.myAnimationState->GetCurrent(0)->trackTime, frozen);
}

// Overrides the wrapper's event hook to count how often it is called, which shows whether the
// wrapper is subscribed to the skeleton's events, and how many times.
struct CountingCanvas : Platform::CloneableComponent<CountingCanvas, SetupAnimationCanvas> {
    int events = 0;
    void Event(Platform::SkeletonTrackEntry&, const Platform::EventData&) override { ++events; }
};

using SetupAnimationCanvasTest = EngineFixture;

// The interface skeleton can be playing before the wrapper does anything, through its starting
// animation. The no-restart rule has to cover that one too, and a rebuild must not lose the skin
// or the subscription.
TEST_F(SetupAnimationCanvasTest, StartingAnimationGuardsAndRebuilds) {
    auto& object = NewObject("lock");
    auto& graphic = object.AddComponent<Platform::SkeletonInterfaceComponent>();
    graphic.skeletonData = Testing::CharacterData();
    graphic.startingAnimation = "idle";
    auto& wrapper = object.AddComponent<CountingCanvas>();
    RunFrames(1);  // Start subscribes
    ASSERT_NE(wrapper.mySkeletonGraphic, nullptr);
    const auto* idle = graphic.GetAnimationState()->GetCurrent(0);

    wrapper.SetAnimation("idle", false);  // already the starting animation
    EXPECT_EQ(graphic.GetAnimationState()->GetCurrent(0), idle);
    wrapper.SetAnimation("idle_win", false);
    // The component's starting animation is updated together with the track, so the two keep
    // naming the same animation.
    EXPECT_EQ(graphic.startingAnimation, "idle_win");
    EXPECT_EQ(graphic.CurrentAnimationName(), "idle_win");
    RunSeconds(0.6);  // past the event at 0.5
    // 0.6 s passes the event once and is short of the animation's 1.2 s, so the count is exactly
    // one.
    EXPECT_EQ(wrapper.events, 1);

    wrapper.SetSkin("Skin_Gold");
    // The skin's name is also recorded on the component, which is how it can outlast the rebuild
    // below.
    EXPECT_EQ(graphic.initialSkinName, "Skin_Gold");

    // A rebuild starts over, keeps the skin, and listens exactly once again.
    wrapper.DoResetAnimation("idle_win", false);
    // The state is asked for again after the rebuild, and no entry pointer from before it is used.
    EXPECT_FLOAT_EQ(graphic.GetAnimationState()->GetCurrent(0)->trackTime, 0.0f);
    EXPECT_EQ(graphic.GetSkeleton()->Skin()->name, "Skin_Gold");
    RunSeconds(0.6);
    // One event from before the rebuild and one after it. A lost subscription would leave the
    // count at 1, and a doubled one would make it 3.
    EXPECT_EQ(wrapper.events, 2);

    wrapper.DoResetAnimation("", true);  // no name: nothing
    EXPECT_EQ(graphic.CurrentAnimationName(), "idle_win");
}

// Rebuilds the skeleton from inside its own event call. Only the first event does so; without that
// condition every replay would reach the event and start over, and the animation would never get
// past 0.5 s.
struct RestartOnEvent : Platform::CloneableComponent<RestartOnEvent, SetupAnimationCanvas> {
    int events = 0;
    void Event(Platform::SkeletonTrackEntry&, const Platform::EventData&) override {
        // The entry passed in belongs to the animation being replaced, so nothing here uses it
        // after the reset.
        if (++events == 1) DoResetAnimation("idle_win", false);  // rebuilt while being notified
    }
};

TEST_F(SetupAnimationCanvasTest, RebuildingFromInsideAnEventIsSafe) {
    auto& object = NewObject("lock");
    auto& graphic = object.AddComponent<Platform::SkeletonInterfaceComponent>();
    graphic.skeletonData = Testing::CharacterData();
    graphic.startingAnimation = "idle_win";
    auto& wrapper = object.AddComponent<RestartOnEvent>();
    RunSeconds(0.6);
    EXPECT_EQ(wrapper.events, 1);
    // The event at 0.5 s restarts the track, leaving about 0.1 s played when the 0.6 s are up.
    // Without the restart this would read about 0.6.
    EXPECT_LT(graphic.GetAnimationState()->GetCurrent(0)->trackTime, 0.2f);
    RunSeconds(0.6);
    EXPECT_EQ(wrapper.events, 2);  // the rebuilt animation raises its event again, once
}

// With no interface skeleton on the object, Start and every operation have to pass over the null
// graphic.
TEST_F(SetupAnimationCanvasTest, WithoutAComponentNothingHappens) {
    auto& object = NewObject("empty");
    auto& wrapper = object.AddComponent<SetupAnimationCanvas>();
    RunFrames(1);
    wrapper.SetSkin("Skin_Gold");
    wrapper.SetAnimation("idle", true);
    wrapper.DoResetAnimation("idle", true);
    EXPECT_EQ(wrapper.mySkeletonGraphic, nullptr);
}

}  // namespace
}  // namespace Beatclash::GamePlay
