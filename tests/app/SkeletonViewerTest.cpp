// The skeleton viewer drawn offscreen: the character appears, its poses differ, and its
// animation moves a little every frame of the simulated clock, never in jumps.
#include "app/AppCommands.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/display/Display.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonWorldComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace Beatclash::App {
namespace {

// The engine and offscreen display for one skeleton; `started` is true only if the display exists
// and the viewer accepted the names. `engine` must stay above `display`: the display is created
// from it and has to be destroyed first.
struct Viewer {
    Platform::Engine engine{Platform::EngineConfig{}};
    std::unique_ptr<Platform::Display> display = Platform::Display::Create(engine, {.headless = true});
    bool started = false;

    Viewer(const std::string& skeleton, const std::string& animation) {
        CommandLineOptions options;
        options.headless = true;
        options.skeleton = skeleton;
        if (!animation.empty()) options.animation = animation;
        started = display && StartSkeletonViewer(options, engine);
    }
    Platform::PixelImage Frame() {
        engine.RequestDraw();
        engine.RunFrame();
        return display->GetRenderer().ReadPixels();
    }
    // Runs whole frames until the clock reaches `seconds` and returns the last one. The 1e-9 keeps
    // rounding from adding a frame when the clock lands just short, say at 0.29999999999 for 0.3.
    // If the time has already been reached, no frame runs and the image is a default-constructed
    // one.
    Platform::PixelImage At(double seconds) {
        Platform::PixelImage image;
        while (engine.GetClock().Time() + 1e-9 < seconds) image = Frame();
        return image;
    }
};

// The share of pixels, 0 to 1, whose colour differs noticeably between two frames.
double Changed(const Platform::PixelImage& a, const Platform::PixelImage& b) {
    // Every second pixel of every second row is compared, about a quarter of the image. The bounds
    // come from `a` alone, so both frames must have the same size.
    long long changed = 0;
    for (int y = 0; y < a.height; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            const auto p = a.At(x, y), q = b.At(x, y);
            // The three channel differences are added up: 20 + 20 + 8 makes 48 and does not count,
            // 49 does.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48) ++changed;
        }
    }
    // The divisor equals the number of samples when both sides are even: width 8 samples x = 0, 2,
    // 4, 6, and 8 / 2 is 4.
    return static_cast<double>(changed) / (static_cast<double>(a.width / 2) * (a.height / 2));
}

// The share of pixels that are not the night background's colour.
double Covered(const Platform::PixelImage& image) {
    // The background colour is read from the picture itself, so the character must not reach pixel
    // (2, 2).
    const auto background = image.At(2, 2);
    long long covered = 0;
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            const auto p = image.At(x, y);
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 30) {
                ++covered;
            }
        }
    }
    return static_cast<double>(covered) / (static_cast<double>(image.width / 2) * (image.height / 2));
}

TEST(SkeletonViewerTest, DrawsTheCharacterAndItsPosesDiffer) {
    Viewer up("boy", "up");
    ASSERT_TRUE(up.started);
    const auto upFrame = up.At(0.3);
    Viewer down("boy", "down");
    ASSERT_TRUE(down.started);
    const auto downFrame = down.At(0.3);
    EXPECT_GT(Covered(upFrame), 0.08);  // a character fills a good part of the frame
    EXPECT_LT(Covered(upFrame), 0.6);
    EXPECT_GT(Changed(upFrame, downFrame), 0.03);
}

TEST(SkeletonViewerTest, AnimationMovesSmoothlyFrameByFrame) {
    Viewer viewer("Boss01", "idle_win");
    ASSERT_TRUE(viewer.started);
    auto previous = viewer.Frame();
    double largest = 0.0, total = 0.0;
    for (int frame = 0; frame < 30; ++frame) {
        auto next = viewer.Frame();
        const double step = Changed(previous, next);
        largest = std::max(largest, step);
        total += step;
        previous = std::move(next);
    }
    // Both bounds are needed: a still picture would pass the second, and a single jump of 0.03
    // would pass the first.
    EXPECT_GT(total, 0.01);    // it moves
    EXPECT_LT(largest, 0.02);  // a little each frame
}

TEST(SkeletonViewerTest, SkinsChangeTheLookAndUnknownNamesAreRefused) {
    Viewer plain("girl", "idle");
    Viewer dressed("girl:Skin_AfterTheWeek", "idle");
    ASSERT_TRUE(plain.started);
    ASSERT_TRUE(dressed.started);
    // Same animation at the same time, so only the skin can make the difference.
    EXPECT_GT(Changed(plain.At(0.1), dressed.At(0.1)), 0.01);

    // Without an animation name, it is the skeleton or the skin that gets refused in these two.
    EXPECT_FALSE(Viewer("nobody", "").started);
    EXPECT_FALSE(Viewer("girl:Skin_Nope", "").started);
    EXPECT_FALSE(Viewer("girl", "backflip").started);
    EXPECT_TRUE(Viewer("lock", "animUnLock").started);
}

TEST(SkeletonViewerTest, ArrowKeysStepThroughAnimationsAndSkins) {
    Viewer viewer("girl", "idle");
    ASSERT_TRUE(viewer.started);
    auto* character = viewer.engine.Scenes().PersistentScene().Find("skeletonViewer/girl");
    ASSERT_TRUE(character);
    auto* skeleton = character->GetComponent<Platform::SkeletonWorldComponent>();
    ASSERT_TRUE(skeleton);
    // One press takes two frames, key down and key up. The release in its own frame keeps two
    // presses of the same key apart, as with Left below.
    const auto press = [&](Platform::Key key) {
        viewer.engine.GetInput().PushKey(key, true, 0.0);
        viewer.engine.RunFrame();
        viewer.engine.GetInput().PushKey(key, false, 0.0);
        viewer.engine.RunFrame();
    };
    const auto& animations = skeleton->GetSkeleton()->Data().animations;
    press(Platform::Key::Right);
    EXPECT_EQ(skeleton->CurrentAnimationName(), animations[1].name);  // idle is the first
    // From index 1 the first Left returns to 0 and the second wraps to the last animation.
    press(Platform::Key::Left);
    press(Platform::Key::Left);
    EXPECT_EQ(skeleton->CurrentAnimationName(), animations.back().name);  // wraps around
    press(Platform::Key::Up);
    EXPECT_EQ(skeleton->GetSkeleton()->Skin()->name, "Skin_AfterTheWeek");
    press(Platform::Key::Escape);
    EXPECT_TRUE(viewer.engine.IsQuitting());
}

}  // namespace
}  // namespace Beatclash::App
