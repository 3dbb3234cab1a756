// Skeletons drawn through the frame drawer: a picture lands where its bone, offset and pivot
// put it, turns with its bone, mirrors with a flip, and the interface skeleton draws on the
// canvas.
#include "DrawSceneFixture.h"

#include "engine/core/Camera.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonWorldComponent.h"

#include <gtest/gtest.h>

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

// One 40 x 20 picture, red on its left half and blue on its right, hanging off the bone's
// origin to the right (pivot at its left edge's middle).
std::shared_ptr<const SkeletonData> ArmData() {
    auto result = ParseSkeletonJson(R"({"name": "arm",
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
      "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
      "skins": [{"name": "default", "attachments": {"arm": {"arm": {
        "image": "halves.svg", "width": 40, "height": 20, "pivot": [0, 0.5]}}}}],
      "animations": [{"name": "raise", "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}}]})",
                                    "skeletons/arm/");
    EXPECT_TRUE(result.data) << result.error;
    return std::make_shared<const SkeletonData>(std::move(*result.data));
}

class SkeletonDrawing : public DrawSceneFixture {
 protected:
    SkeletonDrawing() : assets_("skeleton") {
        assets_.Write("skeletons/arm/halves.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                      R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>)"
                      R"(<rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)");
    }

    // World units are canvas pixels at the default camera: pixel = (x + 360, 640 - y).
    SkeletonWorldComponent& BuildWorld(const char* animation) {
        Build([=, this](Scene& scene) {
            scene.CreateObject("mainCamera").AddComponent<Camera>();
            GameObject& object = scene.CreateObject("arm");
            object.transform.SetPosition({100, 200});
            world_ = &object.AddComponent<SkeletonWorldComponent>();
            world_->skeletonData = ArmData();
            world_->pixelsPerUnit = 1.0f;
            world_->startingAnimation = animation;
        });
        return *world_;
    }

    TemporaryAssets assets_;
    SkeletonWorldComponent* world_ = nullptr;
};

TEST_F(SkeletonDrawing, PicturesLandByBoneOffsetAndPivot) {
    BuildWorld("");
    const auto frame = DrawAndRead();
    const auto red = BoxOf(frame, RED), blue = BoxOf(frame, BLUE);
    EXPECT_NEAR(red.minX, 460, 1);
    EXPECT_NEAR(red.maxX, 479, 1);
    EXPECT_NEAR(blue.minX, 480, 1);
    EXPECT_NEAR(blue.maxX, 499, 1);
    EXPECT_NEAR(red.minY, 430, 1);
    EXPECT_NEAR(red.maxY, 449, 1);
}

TEST_F(SkeletonDrawing, PicturesTurnWithTheirBoneAndMirrorWithAFlip) {
    auto& skeleton = BuildWorld("raise");
    engine_.RunFrame();
    // Turned a quarter anticlockwise: the picture now rises from the bone, red at the bottom.
    auto frame = DrawAndRead();
    auto red = BoxOf(frame, RED), blue = BoxOf(frame, BLUE);
    EXPECT_NEAR(red.minX, 450, 1);
    EXPECT_NEAR(red.maxX, 469, 1);
    EXPECT_NEAR(red.minY, 420, 1);
    EXPECT_NEAR(red.maxY, 439, 1);
    EXPECT_NEAR(blue.maxY, 419, 1);

    // Flipped on y, the raised arm hangs down instead.
    skeleton.GetSkeleton()->SetFlipY(true);
    skeleton.Refresh();
    frame = DrawAndRead();
    red = BoxOf(frame, RED);
    blue = BoxOf(frame, BLUE);
    EXPECT_NEAR(red.minY, 440, 1);
    EXPECT_NEAR(blue.minY, 460, 1);
    EXPECT_NEAR(blue.minX, red.minX, 1);  // one above the other, not side by side
}

TEST_F(SkeletonDrawing, ARegionShowsOnlyItsPartOfThePicture) {
    auto result = ParseSkeletonJson(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "part", "bone": "root", "attachment": "blue"}],
      "skins": [{"name": "default", "attachments": {"part": {"blue": {
        "image": "halves.svg", "width": 20, "height": 20, "region": [0.5, 0, 1, 1]}}}}]})",
                                    "skeletons/arm/");
    ASSERT_TRUE(result.data) << result.error;
    Build([&](Scene& scene) {
        scene.CreateObject("mainCamera").AddComponent<Camera>();
        auto& skeleton = scene.CreateObject("part").AddComponent<SkeletonWorldComponent>();
        skeleton.skeletonData = std::make_shared<const SkeletonData>(std::move(*result.data));
        skeleton.pixelsPerUnit = 1.0f;
    });
    const auto frame = DrawAndRead();
    const auto blue = BoxOf(frame, BLUE);
    EXPECT_NEAR(blue.minX, 350, 1);  // the region fills the 20 x 20 attachment centred on the origin
    EXPECT_NEAR(blue.maxX, 369, 1);
    EXPECT_LT(BoxOf(frame, RED).minX, 0);  // and the other half of the picture is not drawn
}

TEST_F(SkeletonDrawing, InterfaceSkeletonDrawsOnTheCanvasTinted) {
    SkeletonInterfaceComponent* graphic = nullptr;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& lock = MakeRect(canvas, "lock", {-100, -200}, {40, 20});
        graphic = &lock.AddComponent<SkeletonInterfaceComponent>();
        graphic->skeletonData = ArmData();
    });
    auto frame = DrawAndRead();
    const auto red = BoxOf(frame, RED);
    EXPECT_NEAR(red.minX, 260, 1);
    EXPECT_NEAR(red.maxX, 279, 1);
    EXPECT_NEAR(red.minY, 830, 1);
    EXPECT_NEAR(red.maxY, 849, 1);

    graphic->SetColor({1, 1, 1, 0});  // faded out
    frame = DrawAndRead();
    EXPECT_LT(BoxOf(frame, RED).minX, 0);
}

}  // namespace
