// Tracks, looping, events once per pass, completion, time scale, cross-fades and slot resets.
#include "SkeletonTestFixture.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Beatclash::Platform {
namespace {

using Testing::LoadFixture;

constexpr float FRAME = 1.0f / 60.0f;

struct Recorder {
    std::vector<std::string> seen;  // "Name@time" in delivery order, "complete" for passes

    void Attach(SkeletonAnimationState& state) {
        state.AddEventListener([this](SkeletonTrackEntry&, const EventData& event) { seen.push_back(event.name); });
        state.AddCompleteListener([this](SkeletonTrackEntry&) { seen.push_back("complete"); });
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }
};

void RunFor(SkeletonAnimationState& state, float seconds, float step = FRAME) {
    const int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) state.Update(step);
}

TEST(SkeletonAnimationStateTest, LoopingWrapsAndNonLoopingHoldsAtTheEnd) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    SkeletonAnimationState state(data);
    auto* looping = state.SetAnimation(0, "swing", true);
    ASSERT_TRUE(looping);
    state.Update(2.25f);
    EXPECT_NEAR(looping->AnimationTime(), 0.25f, 1e-5f);
    EXPECT_FALSE(looping->IsComplete());

    auto* once = state.SetAnimation(1, "sing", false);
    state.Update(2.5f);
    EXPECT_FLOAT_EQ(once->AnimationTime(), 2.0f);
    EXPECT_TRUE(once->IsComplete());
    EXPECT_EQ(state.GetCurrent(0)->Name(), "swing");
    EXPECT_EQ(state.GetCurrent(1)->Name(), "sing");
    EXPECT_EQ(state.GetCurrent(2), nullptr);

    // An unknown name changes nothing.
    EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), looping);
}

TEST(SkeletonAnimationStateTest, EventsFireOncePerPassAtTheirTime) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    // "beat" (1 s): Step at 0, Effect at 0.25, Step at its very end.
    for (const float step : {FRAME, 0.25f, 0.1f, 0.7f}) {
        SkeletonAnimationState state(data);
        Recorder recorder;
        recorder.Attach(state);
        state.SetAnimation(0, "beat", true);
        const int steps = static_cast<int>(2.9f / step);  // stops short of the 3 s mark
        for (int i = 0; i < steps; ++i) state.Update(step);
        const std::string at = "step " + std::to_string(step);
        // Effect at 0.25, 1.25, 2.25; Step at the start and end of passes one and two and at
        // the start of pass three; two passes completed.
        EXPECT_EQ(recorder.Count("Effect"), 3) << at;
        EXPECT_EQ(recorder.Count("Step"), 5) << at;
        EXPECT_EQ(recorder.Count("complete"), 2) << at;
        state.Update(0.3f);  // crosses 3 s: the third pass ends, the fourth begins
        EXPECT_EQ(recorder.Count("Step"), 7) << at;
        EXPECT_EQ(recorder.Count("complete"), 3) << at;
        EXPECT_EQ(recorder.Count("Effect"), 3) << at;
    }

    // Not looping: one pass, the event at the end included, then silence.
    SkeletonAnimationState state(data);
    Recorder recorder;
    recorder.Attach(state);
    state.SetAnimation(0, "beat", false);
    RunFor(state, 3.0f);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Step", "Effect", "Step", "complete"}));
}

TEST(SkeletonAnimationStateTest, EventArrivesInTheFrameThatCrossesItsTime) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    SkeletonAnimationState state(data);
    float raisedAt = -1.0f;
    state.AddEventListener([&](SkeletonTrackEntry& entry, const EventData& event) {
        if (event.name == "Effect") raisedAt = entry.trackTime;
    });
    state.SetAnimation(0, "beat", false);
    state.Update(0.2f);
    EXPECT_LT(raisedAt, 0.0f);
    state.Update(0.1f);  // crosses 0.25
    EXPECT_FLOAT_EQ(raisedAt, 0.3f);
    EXPECT_EQ(data->events[static_cast<std::size_t>(data->FindEvent("Effect"))].intValue, 3);
}

TEST(SkeletonAnimationStateTest, ListenerMayReplaceTheAnimationWhileBeingNotified) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    SkeletonAnimationState state(data);
    std::vector<std::string> names;
    state.AddEventListener([&](SkeletonTrackEntry& entry, const EventData& event) {
        names.push_back(std::string(entry.Name()) + ":" + event.name);
        if (event.name == "Effect") state.SetAnimation(0, "swing", true);
    });
    int removable = 0;
    removable = state.AddEventListener([&](SkeletonTrackEntry&, const EventData&) { state.RemoveListener(removable); });
    state.SetAnimation(0, "beat", false);
    state.Update(0.5f);  // Step and Effect queued together, then the track changes
    EXPECT_EQ(names, (std::vector<std::string>{"beat:Step", "beat:Effect"}));
    EXPECT_EQ(state.GetCurrent(0)->Name(), "swing");
    state.Update(2.0f);  // swing raises nothing, the removed listener is gone
    EXPECT_EQ(names.size(), 2u);
}

TEST(SkeletonAnimationStateTest, TimeScalesSlowAndPause) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    SkeletonAnimationState state(data);
    auto* entry = state.SetAnimation(0, "swing", false);
    state.SetTimeScale(0.5f);
    state.Update(1.0f);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f);
    entry->timeScale = 0.5f;
    state.Update(1.0f);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.75f);
    state.SetTimeScale(0.0f);
    state.Update(10.0f);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.75f);
    state.SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(state.GetTimeScale(), 0.0f);
}

TEST(SkeletonAnimationStateTest, SlotChangesFollowTheAnimationAndEndWithIt) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    const auto mouth = static_cast<std::size_t>(data->FindSlot("mouth"));
    const auto head = static_cast<std::size_t>(data->FindSlot("head"));
    state.SetAnimation(0, "sing", false);
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.Slots()[mouth].attachment->name, "mouth_open");
    EXPECT_NEAR(skeleton.Slots()[head].color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(skeleton.Slots()[head].color.a, 0.5f, 1e-4f);
    state.Update(0.6f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.Slots()[mouth].attachment, nullptr);  // a null key hides the slot

    // Once another animation replaces it, the slots it changed return to the set-up pose.
    state.SetAnimation(0, "swing", true);
    state.Update(FRAME);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.Slots()[mouth].attachment->name, "mouth_closed");
    EXPECT_EQ(skeleton.Slots()[head].color, SkeletonColor{});
}

TEST(SkeletonAnimationStateTest, CrossFadeBlendsThenSettles) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    state.SetDefaultMix(0.2f);
    state.SetAnimation(0, "swing", false);
    state.Update(1.0f);                                // arm at 90
    auto* beat = state.SetAnimation(0, "beat", true);  // keys no bone: the arm eases back to 0
    ASSERT_TRUE(beat->mixingFrom);
    state.Update(0.1f);
    skeleton.SetBonesToSetupPose();
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.Bones()[1].rotation, 45.0f, 1e-3f);
    state.Update(0.1f);
    skeleton.SetBonesToSetupPose();
    state.Apply(skeleton);
    EXPECT_FALSE(beat->mixingFrom);
    EXPECT_NEAR(skeleton.Bones()[1].rotation, 0.0f, 1e-3f);

    // Fading between two animations that key the same bone moves it between both poses.
    state.SetAnimation(0, "swing", false);
    state.Update(0.5f);  // the fade of 0.2 s ends within this step: swing alone at 0.5
    skeleton.SetBonesToSetupPose();
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.Bones()[1].rotation, 45.0f, 1e-3f);
    state.SetAnimation(0, "eased", false);
    state.Update(0.1f);
    skeleton.SetBonesToSetupPose();
    state.Apply(skeleton);
    const float blended = skeleton.Bones()[1].rotation;
    // Half-way: between swing's 54 degrees at 0.6 and eased's small angle at 0.1.
    EXPECT_GT(blended, 20.0f);
    EXPECT_LT(blended, 54.0f);
}

TEST(SkeletonAnimationStateTest, ClearingTracksStopsEverything) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    SkeletonAnimationState state(data);
    Recorder recorder;
    recorder.Attach(state);
    state.SetAnimation(0, "beat", true);
    state.SetAnimation(3, "beat", true);
    state.ClearTracks();
    state.Update(5.0f);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(3), nullptr);
}

}  // namespace
}  // namespace Beatclash::Platform
