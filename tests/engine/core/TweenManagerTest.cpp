/*
 * Checks the easing curves as plain functions, then tweens as they run inside an engine. The
 * fixture's scene supplies a transform, a rect transform and a camera as targets. A tween is
 * started through a chain of settings, frames are run, and the target's value is compared with the
 * one worked out by hand. At 10 frames a second each frame is worth 0.1 s, but a tween's first
 * frame shows its start without advancing, so n frames give n - 1 steps.
 */
#include "engine/core/TweenManager.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::Platform {
namespace {

TEST(EaseTest, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float want;
    };
    // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and OutExpo at
    // 0.5 is 1 - 2^-5 = 0.96875. The Back curves leave the range 0 to 1 on purpose, so results
    // must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCirc, 0.5f, 0.86603f},    {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::OutBack, 0.5f, 1.08770f},
        {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutFlash, 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.want, 1e-4) << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Compared exactly, not nearly: a formula that merely comes close at 0 or 1 would leave a
    // finished tween slightly off its end value.
    for (Ease ease : {Ease::OutBack, Ease::InBack, Ease::OutBounce, Ease::OutElastic, Ease::InOutExpo}) {
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    }
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(EaseFromName("Bouncy"), std::nullopt);
}

class TweenTest : public ::testing::Test {
 protected:
    TweenTest() {
        // The pointers are filled in when the scene is built during the RunFrame below; until then
        // they are null.
        engine.Scenes().RegisterScene(0, "SceneBegin", [this](Scene& s) {
            object = &s.CreateObject("Thing");
            rect = &object->AddComponent<RectTransform>();
            camera = &s.CreateObject("Camera").AddComponent<Camera>();
        });
        engine.Scenes().LoadScene(0);
        engine.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    TweenManager& Tweens() { return engine.Tweens(); }

    // 10 fps: a one-second tween is ten frames.
    Engine engine{EngineConfig{.headless = true, .fps = 10, .seed = 0, .now = std::nullopt}};
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Camera* camera = nullptr;
};

TEST_F(TweenTest, ATweenShowsItsStartThenAdvancesAndLandsOnItsEnd) {
    bool completed = false;
    object->transform.SetLocalPosition({0, 0});
    Tweens().MoveLocal(object->transform, {100, -50}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_EQ(object->transform.LocalPosition(), (Vec2{0, 0})) << "the first frame shows the start";
    // Four steps of 0.1 s make 0.4 of the way: 100 * 0.4 = 40 and -50 * 0.4 = -20.
    Frames(4);
    EXPECT_NEAR(object->transform.LocalPosition().x, 40, 1e-3);
    EXPECT_NEAR(object->transform.LocalPosition().y, -20, 1e-3);
    // Ten frames have run now but just 0.9 s has passed, so completion comes with the eleventh.
    Frames(5);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(object->transform.LocalPosition(), (Vec2{100, -50}));
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayAndFromValue) {
    Tweens().Scale(object->transform, 1.2f, 1.0f).SetEase(Ease::Linear).From(0.0f).SetDelay(0.5f);
    EXPECT_EQ(object->transform.LocalScale(), (Vec2{0, 0})) << "a from-value shows at once";
    Frames(6);  // the first frame, then the half-second delay
    EXPECT_EQ(object->transform.LocalScale(), (Vec2{0, 0}));
    // Eleven frames are ten steps, or 1.0 s. Less the 0.5 s delay that is half the tween: 1.2 *
    // 0.5 = 0.6.
    Frames(5);
    EXPECT_NEAR(object->transform.LocalScale().x, 0.6f, 1e-4);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float restart = -1, yoyo = -1;
    int restartDone = 0;
    Tweens().Value(0, 10, 1.0f, [&](float v) { restart = v; }).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] {
        ++restartDone;
    });
    Tweens().Value(0, 10, 1.0f, [&](float v) { yoyo = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(1 + 13);  // 1.3 s in: the second play
    // Both are 0.3 s into their second play: the restart stands at 0 + 3, the yoyo at 10 - 3.
    EXPECT_NEAR(restart, 3, 1e-3) << "a restart jumps back to the start";
    EXPECT_NEAR(yoyo, 7, 1e-3) << "a yoyo comes back";
    Frames(7);
    // Completion is reported once after both plays, at 2.0 s, not once for each play.
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(restart, 10);
    EXPECT_EQ(yoyo, 0) << "two yoyo plays end where they began";

    float forever = 0;
    // A loop count of -1 has no end; 200 frames cover about 40 plays of half a second.
    TweenHandle h = Tweens().Value(0, 1, 0.5f, [&](float v) { forever = v; }).SetLoops(-1, LoopType::Yoyo);
    Frames(200);
    EXPECT_TRUE(Tweens().IsActive(h)) << "for ever means for ever";
}

TEST_F(TweenTest, PausePlayAndKillByHandleTargetAndAll) {
    float value = 0;
    TweenHandle h = Tweens().Value(0, 10, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_TRUE(Tweens().Pause(h));
    const float paused = value;
    Frames(3);
    EXPECT_EQ(value, paused);
    Tweens().Play(h);
    Frames(1);
    EXPECT_GT(value, paused);

    EXPECT_TRUE(Tweens().Kill(h));
    EXPECT_FALSE(Tweens().IsActive(h));
    // A handle whose tween is gone is refused with false, so killing twice does no harm.
    EXPECT_FALSE(Tweens().Kill(h));

    bool completed = false;
    TweenHandle toEnd = Tweens().OrthoSize(*camera, 320, 1.0f).OnComplete([&] { completed = true; });
    // No frame runs between start and kill, so the end value and the callback both come from Kill
    // itself.
    Tweens().Kill(toEnd, true);
    EXPECT_TRUE(completed) << "killing with completion jumps to the end";
    EXPECT_EQ(camera->OrthographicSize(), 320);

    Tweens().MoveAnchored(*rect, {10, 10}, 1.0f);
    Tweens().Size(*rect, {50, 50}, 1.0f);
    Tweens().Scale(object->transform, 2.0f, 1.0f);
    // Matches the target the tween was given, not the game object: the scale tween survives
    // although its transform sits on the same object as the rect.
    Tweens().KillTarget(*rect);
    EXPECT_EQ(Tweens().ActiveCount(), 1u) << "only the transform's tween is left";
    Tweens().KillAll();
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroRealTimeOnesRunOn) {
    float game = 0, real = 0;
    Tweens().Value(0, 1, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    Tweens().Value(0, 1, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
    engine.GetClock().SetTimeScale(0.0f);
    Frames(6);
    EXPECT_EQ(game, 0);
    // Six frames are five steps of 0.1 s, hence 0.5.
    EXPECT_NEAR(real, 0.5f, 1e-4);
}

TEST_F(TweenTest, TweensEndWithTheirObjectAndCallbacksMayStartNewOnes) {
    int rounds = 0;
    // Refers to itself by reference, so it has to stay in scope while the frames run. The
    // completions count 1, 2 and 3, and the third starts no further tween.
    std::function<void()> again = [&] {
        if (++rounds < 3) Tweens().Scale(object->transform, 1.2f, 0.2f).From(1.0f).OnComplete(again);
    };
    Tweens().Scale(object->transform, 1.2f, 0.2f).OnComplete(again);
    Frames(30);
    EXPECT_EQ(rounds, 3);

    Tweens().Rotate(object->transform, 720, 10.0f);
    // A value tween has no transform to follow; the object passed last is what ties its life to
    // the scene.
    Tweens().Value(
        0, 1, 10.0f, [](float) {}, object);
    object->Destroy();
    Frames(1);
    // Both tweens last ten seconds, so one frame could not have finished them: the count falls to
    // zero because their object is gone.
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace Beatclash::Platform
