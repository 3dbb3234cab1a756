/*
 * Asks for vibrations and checks the result in two ways: in drawn frames, where a red sprite must
 * shift and come back, and in the computed shake offset, which must fade and grow with the
 * strength asked for. The vibration object is tied to the fixture's engine and acts on the camera
 * it finds there, so tests only call Vibrate and draw frames. The list of requests is checked as
 * well, including its limit.
 */
#include "engine/motion/Vibration.h"

#include "DrawSceneFixture.h"
#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

const Rgba RED{255, 0, 0, 255};

// The scene has an inactive, untagged side camera beside the tagged main one, so finding the right
// camera is part of what is tested.
class VibrationTest : public DrawSceneFixture {
 protected:
    VibrationTest() : assets_("vibration") {
        assets_.Write("red.svg", SolidSvg(40, 40, "#ff0000"));
        Build([this](Scene& scene) {
            GameObject& side = scene.CreateObject("Side Camera");
            side.AddComponent<Camera>().SetDepth(-5);
            side.SetActive(false);
            GameObject& main = scene.CreateObject("mainCamera");
            main.SetTag("MainCamera");
            // Away from the origin, so a camera put back to zero instead of its own place would be
            // noticed.
            main.transform.SetPosition({30, 40});
            camera_ = &main.AddComponent<Camera>();
            scene.CreateObject("sprite").AddComponent<SpriteRenderer>().SetSprite("red.svg");
        });
    }
    // One frame of the loop that draws (headless frames draw only when asked).
    Box DrawnFrame() {
        engine_.RequestDraw();
        engine_.RunFrame();
        return BoxOf(display_->GetRenderer().ReadPixels(), RED);
    }

    TemporaryAssets assets_;
    Vibration vibration_{engine_};
    Camera* camera_ = nullptr;
};

}  // namespace

TEST_F(VibrationTest, ARequestShakesTheDrawnFrameBrieflyAndIsRecorded) {
    const Box still = DrawnFrame();
    ASSERT_GE(still.minX, 0);
    vibration_.Vibrate(30, 30);
    ASSERT_EQ(vibration_.Requests().size(), 1u);
    EXPECT_EQ(vibration_.Requests().back().milliseconds, 30);
    EXPECT_EQ(vibration_.Requests().back().amplitude, 30);
    // No frame runs between the request and this check, so the clock must still show the time that
    // was recorded.
    EXPECT_DOUBLE_EQ(vibration_.Requests().back().realTime, engine_.GetClock().RealTime());

    const Box shaken = DrawnFrame();
    EXPECT_TRUE(shaken.minX != still.minX || shaken.minY != still.minY) << "the picture moved";
    EXPECT_EQ(shaken.maxX - shaken.minX, still.maxX - still.minX) << "moved, not stretched";
    EXPECT_EQ(camera_->GetTransform().Position(), (Vec2{30, 40})) << "the camera itself is put back";

    for (int i = 0; i < 4; ++i) DrawnFrame();  // past the shortest shake
    const Box after = DrawnFrame();
    EXPECT_EQ(after.minX, still.minX);
    EXPECT_EQ(after.minY, still.minY);
}

TEST_F(VibrationTest, TheShakeFadesAndStrongerRequestsShakeMore) {
    EXPECT_EQ(vibration_.FindMainCamera(), camera_) << "the tagged camera, not the deepest";
    const double now = engine_.GetClock().RealTime();
    vibration_.Vibrate(200, 255);
    auto reach = [&](double t) { return vibration_.ShakeOffset(now + t, 640.0f).Length(); };
    // At full strength the offset is at most 0.012 * 640 = 7.68, and at the start it must exceed
    // half of that, 3.84.
    EXPECT_LE(reach(0.0), 0.012f * 640.0f + 1e-3f);
    EXPECT_GT(reach(0.0), 0.5f * 0.012f * 640.0f);
    // 0.2 s is exactly the end of the 200 ms asked for, and a negative time lies before the
    // request; both must give no offset at all.
    EXPECT_EQ(reach(0.2), 0.0f);
    EXPECT_EQ(reach(-0.1), 0.0f);
    float strong = 0, weak = 0;
    // The largest of ten samples over 9 ms is compared, so the result does not hang on a single
    // instant.
    for (int i = 0; i < 10; ++i) strong = std::max(strong, reach(0.001 * i));
    vibration_.Vibrate(200, 1);
    for (int i = 0; i < 10; ++i) weak = std::max(weak, reach(0.001 * i));
    EXPECT_LT(weak, strong * 0.5f);

    vibration_.Vibrate(0, 100);  // nothing to shake with, but still recorded
    for (int i = 0; i < 300; ++i) vibration_.Vibrate(1, 1);
    // Two requests above, the one of zero length and the 300 in the loop make 303. The total
    // counts them all, while the list keeps no more than its limit.
    EXPECT_EQ(vibration_.TotalRequests(), 303u);
    EXPECT_EQ(vibration_.Requests().size(), Vibration::KEPT_REQUESTS);
}
