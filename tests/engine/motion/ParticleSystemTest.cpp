/*
 * Drives particle emitters through whole engine frames, or through Simulate directly, and checks
 * how many particles live, how they fly and how they look. Each test builds a scene with one
 * camera and one emitter, sets the emitter's fields before it wakes, then starts it with Play or
 * lets it play on waking. Counts follow from frames at 60 a second and from the lifetimes chosen,
 * so changing one of these numbers means working out the others again. The last test goes on to
 * the drawn pixels.
 */
#include "engine/motion/ParticleSystem.h"

#include "DrawSceneFixture.h"
#include "engine/core/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

class ParticleTest : public DrawSceneFixture {
 protected:
    // A camera at the origin and an emitter at `position`, set up by `setup` before it wakes.
    ParticleSystem& BuildEmitter(Vec2 position, std::function<void(ParticleSystem&)> setup = {}) {
        // The builder keeps its own copies of the position and the setup function. It must have
        // run by the time Build returns, because emitter_ is dereferenced right after.
        Build([=, this](Scene& scene) {
            scene.CreateObject("mainCamera").AddComponent<Camera>();
            GameObject& object = scene.CreateObject("Sparks");
            object.transform.SetPosition(position);
            emitter_ = &object.AddComponent<ParticleSystem>();
            if (setup) setup(*emitter_);
        });
        return *emitter_;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.RunFrame();
    }

    ParticleSystem* emitter_ = nullptr;
};

}  // namespace

TEST_F(ParticleTest, ABurstEmitsItsCountAtOnceAndDiesOut) {
    auto& sparks = BuildEmitter({10, 20}, [](ParticleSystem& p) {
        p.burstCount = 300;
        // The burst asks for 300 but the budget is 120, so Play creates 120 and drops the rest.
        p.maxParticles = 120;
        p.lifetimeMin = 0.2f;
        p.lifetimeMax = 0.5f;
    });
    EXPECT_FALSE(sparks.IsAlive());
    sparks.Play();
    EXPECT_EQ(sparks.ParticleCount(), 120) << "never more than the budget";
    EXPECT_FALSE(sparks.IsEmitting()) << "a burst is over once emitted";
    for (const auto& p : sparks.Particles()) {
        EXPECT_EQ(p.position, (Vec2{10, 20}));
        ASSERT_GE(p.lifetime, 0.2f);
        ASSERT_LE(p.lifetime, 0.5f);
    }
    Frames(21);  // 0.35 s: about half the lives have ended
    // 0.35 s lies midway between the shortest and longest life, so about 60 of the 120 should
    // remain. The wide bounds leave room for chance.
    EXPECT_GT(sparks.ParticleCount(), 20);
    EXPECT_LT(sparks.ParticleCount(), 100);
    // 31 frames make about 0.517 s, longer than the longest life of 0.5 s, so none can be left.
    Frames(10);  // past 0.5 s
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_FALSE(sparks.IsAlive());
}

TEST_F(ParticleTest, ALoopEmitsAtItsRateUntilStopped) {
    auto& smoke = BuildEmitter({0, 0}, [](ParticleSystem& p) {
        p.loop = true;
        p.rateOverTime = 30;
        // Ten seconds outlast the whole test, so no particle dies of age and the count equals what
        // was emitted.
        p.lifetimeMin = p.lifetimeMax = 10;
    });
    smoke.Play();
    Frames(60);
    EXPECT_EQ(smoke.ParticleCount(), 30) << "30 a second for one second";
    // Frames still run at time scale 0, but game time stands still, so the emission does not catch
    // up later either.
    engine_.GetClock().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(smoke.ParticleCount(), 30) << "game time stopped, nothing moves or emits";
    engine_.GetClock().SetTimeScale(1.0f);
    smoke.Stop();
    Frames(30);
    EXPECT_EQ(smoke.ParticleCount(), 30) << "stopping ends the emission, not the particles";
    EXPECT_TRUE(smoke.IsAlive());
    smoke.Stop(true);
    EXPECT_EQ(smoke.ParticleCount(), 0);
}

TEST_F(ParticleTest, ParticlesFlyWithinTheirFanAndBlendOverTheirLives) {
    auto& fan = BuildEmitter({0, 0}, [](ParticleSystem& p) {
        p.burstCount = 200;
        p.speedMin = 50;
        p.speedMax = 80;
        // 90 degrees points up, and the spread is the full width of the fan: 30 degrees to each
        // side.
        p.directionDegrees = 90;
        p.spreadDegrees = 60;  // 60 to 120 degrees
        p.lifetimeMin = p.lifetimeMax = 2;
        p.startColor = Color{1, 0, 0, 1};
        p.endColor = Color{0, 0, 1, 0};
        p.startSize = 20;
        p.endSize = 10;
    });
    fan.Play();
    for (const auto& p : fan.Particles()) {
        float speed = p.velocity.Length();
        float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180.0f / std::numbers::pi_v<float>;
        ASSERT_GE(speed, 50.0f - 1e-3f);
        ASSERT_LE(speed, 80.0f + 1e-3f);
        ASSERT_GE(degrees, 60.0f - 1e-3f);
        ASSERT_LE(degrees, 120.0f + 1e-3f);
    }
    // One second of a two-second life is 0.5, so every blend sits halfway: red 1 to 0 gives 0.5,
    // alpha 1 to 0 gives 0.5, and size 20 to 10 gives 15.
    fan.Simulate(1.0f);
    const auto& p = fan.Particles().front();
    EXPECT_FLOAT_EQ(p.Life(), 0.5f);
    EXPECT_EQ(fan.ColorAt(p.Life()), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(fan.SizeAt(p.Life()), 15.0f);
    // Even the slowest particle at the edge of the fan rises 50 * sin(60°), about 43.3, in that
    // second.
    EXPECT_GT(p.position.y, 40.0f) << "it moved up its fan";
}

TEST_F(ParticleTest, CopiesTakeTheSettingsAndTheSameSeedRepeatsTheSameParticles) {
    auto& original = BuildEmitter({0, 0}, [](ParticleSystem& p) {
        p.burstCount = 5;
        p.randomSeed = 42;
        p.playOnAwake = true;
        p.startColor = Color{0, 1, 0, 1};
    });
    ASSERT_EQ(original.ParticleCount(), 5) << "played when it woke";
    GameObject& copy =
        GameObject::Instantiate(original.GetGameObject(), *engine_.Scenes().ActiveScene()->Find("mainCamera"));
    auto* copied = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->startColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(copied->ParticleCount(), 5) << "its own burst, played when the copy woke";
    // Both emitters start from seed 42, so the particles match one by one, in order, and not just
    // as a set.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(copied->Particles()[i].velocity, original.Particles()[i].velocity) << i;
}

TEST_F(ParticleTest, ParticlesAreDrawnThroughTheCameraWithTheirColour) {
    auto& square = BuildEmitter({100, 200}, [](ParticleSystem& p) {
        p.burstCount = 1;
        // No speed, and equal start and end values, keep the square the same however many frames
        // pass before it is drawn.
        p.speedMin = p.speedMax = 0;
        p.lifetimeMin = p.lifetimeMax = 5;
        p.startColor = p.endColor = Color{1, 0, 0, 1};
        p.startSize = p.endSize = 20;
    });
    square.Play();
    // World units are canvas pixels at the default camera: centre (460, 440), 20 x 20.
    auto box = BoxOf(DrawAndRead(), Rgba{255, 0, 0, 255});
    // Canvas x 100 is pixel 360 + 100 = 460, and y grows downwards in the frame, so 200 is 640 -
    // 200 = 440. Ten pixels to each side give 450 to 469, both ends counted.
    EXPECT_EQ(box.minX, 450);
    EXPECT_EQ(box.maxX, 469);
    EXPECT_EQ(box.minY, 430);
    EXPECT_EQ(box.maxY, 449);
    square.Stop(true);
    // BoxOf gives -1 when no pixel has the colour.
    EXPECT_EQ(BoxOf(DrawAndRead(), Rgba{255, 0, 0, 255}).minX, -1);
}
