// Cameras draw only the world renderers of the layers in their culling mask, so a scene can
// show its stage through one camera and an overlay of its own through another.
#include <gtest/gtest.h>

#include "DrawSceneFixture.h"
#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

class CameraLayers : public DrawSceneFixture {
 protected:
    CameraLayers() : assets_("layers") {
        assets_.Write("red.svg", SolidSvg(40, 40, "#ff0000"));
        assets_.Write("blue.svg", SolidSvg(40, 40, "#0000ff"));
    }
    TemporaryAssets assets_;
};

}  // namespace

TEST_F(CameraLayers, EachCameraDrawsOnlyTheLayersInItsMask) {
    Camera* stage = nullptr;
    Camera* overlay = nullptr;
    Build([&](Scene& scene) {
        stage = &scene.CreateObject("Stage Camera").AddComponent<Camera>();
        stage->SetCullingMask(1u << 0);
        GameObject& overlayCamera = scene.CreateObject("Overlay Camera");
        overlay = &overlayCamera.AddComponent<Camera>();
        overlay->SetDepth(1);
        overlay->SetClearsBackground(false);
        overlay->SetCullingMask(1u << 3);
        // The overlay camera looks 200 units to the right, so what it draws shows shifted.
        overlayCamera.transform.SetPosition({200, 0});
        scene.CreateObject("red").AddComponent<SpriteRenderer>().SetSprite("red.svg");
        GameObject& blueObject = scene.CreateObject("blue");
        blueObject.transform.SetPosition({0, 100});
        auto& blue = blueObject.AddComponent<SpriteRenderer>();
        blue.SetSprite("blue.svg");
        blue.SetLayer(3);
    });
    const auto frame = DrawAndRead();
    EXPECT_TRUE(Near(frame.At(360, 640), RED)) << "the stage camera draws layer 0 at the centre";
    EXPECT_TRUE(Near(frame.At(160, 540), BLUE)) << "the overlay camera draws layer 3, shifted by its position";
    EXPECT_FALSE(Near(frame.At(160, 640), RED)) << "the overlay camera does not draw layer 0";
    EXPECT_EQ(BoxOf(frame, BLUE).minX, 140) << "the stage camera does not draw layer 3";

    overlay->SetCullingMask(0xffffffffu);
    EXPECT_TRUE(Near(DrawAndRead().At(160, 640), RED)) << "the default mask sees every layer";
}
