/*
 * Draws small scenes into pixels and checks where things land, what covers what and which frames
 * are shown at all. One fixture places world sprites before a camera, the other fills the canvas
 * with interface pictures that are rasterised by workers. Tests change the scene, draw again and
 * read single pixels or the box round a colour. World y points up while pixel y points down, and
 * the world origin falls on pixel (360, 640) of the 720 x 1280 canvas with an unmoved camera.
 */
#include "engine/display/FrameDrawer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DrawSceneFixture.h"
#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba BLUE{0, 0, 255, 255};
// The colour the camera clears to when a test sets none; some tests compare it exactly, and the
// half-transparent case blends with it.
const Rgba BACKGROUND{0x22, 0x1b, 0x45, 255};

// Left half red, right half blue: shows flips.
std::string HalvesSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
           R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/><rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";
}

class WorldDrawing : public DrawSceneFixture {
 protected:
    WorldDrawing() : assets_("world") {
        assets_.Write("red.svg", SolidSvg(40, 20, "#ff0000"));
        assets_.Write("blue.svg", SolidSvg(40, 20, "#0000ff"));
        assets_.Write("halves.svg", HalvesSvg());
    }

    // A camera at the origin and one sprite at `position`.
    void BuildOneSprite(Vec2 position, const char* path = "red.svg") {
        // Copies position and path into the callback but reaches the two pointers through this, so
        // the test can change the camera and sprite after the build.
        Build([=, this](Scene& scene) {
            camera_ = &scene.CreateObject("mainCamera").AddComponent<Camera>();
            GameObject& object = scene.CreateObject("sprite");
            object.transform.SetPosition(position);
            sprite_ = &object.AddComponent<SpriteRenderer>();
            sprite_->SetSprite(path);
        });
    }

    TemporaryAssets assets_;
    Camera* camera_ = nullptr;
    SpriteRenderer* sprite_ = nullptr;
};

}  // namespace

TEST_F(WorldDrawing, ASpriteLandsWhereItWasPlacedAndTheCameraShiftsIt) {
    BuildOneSprite({100, 200});
    // World units are canvas pixels at the default camera: centre (460, 440), 40 x 20.
    auto box = BoxOf(DrawAndRead(), RED);
    // Box edges are inclusive: 40 pixels round x 460 run from 440 to 479, and 20 round y 440 from
    // 430 to 449.
    EXPECT_EQ(box.minX, 440);
    EXPECT_EQ(box.maxX, 479);
    EXPECT_EQ(box.minY, 430);
    EXPECT_EQ(box.maxY, 449);
    EXPECT_EQ(DrawAndRead().At(5, 5), BACKGROUND) << "the camera clears to its background";

    camera_->GetTransform().SetPosition({50, -100});
    box = BoxOf(DrawAndRead(), RED);
    EXPECT_EQ(box.minX, 390) << "moving the camera right moves the world left";
    EXPECT_EQ(box.minY, 330) << "moving the camera down moves the world up";

    camera_->GetTransform().SetPosition({0, 0});
    // 640 / 320 = 2, so distances from the centre double as well as sizes: the sprite's centre
    // moves to (360 + 200, 640 - 400) = (560, 240) and it covers 80 x 40.
    camera_->SetOrthographicSize(320);  // half the height in view: everything twice as large
    box = BoxOf(DrawAndRead(), RED);
    EXPECT_EQ(box.minX, 520);
    EXPECT_EQ(box.maxX, 599);
    EXPECT_EQ(box.minY, 220);
    EXPECT_EQ(box.maxY, 259);
    // The aspect stays that of the canvas although the orthographic size was changed.
    EXPECT_FLOAT_EQ(camera_->Aspect(), 720.0f / 1280.0f);
}

TEST_F(WorldDrawing, FlipsColourAlphaAndDisabledCameras) {
    BuildOneSprite({0, 0}, "halves.svg");
    auto frame = DrawAndRead();
    // The seam between the halves lies at x 360, so these probes sit ten pixels to either side of
    // it.
    EXPECT_TRUE(Near(frame.At(350, 640), RED));
    EXPECT_TRUE(Near(frame.At(370, 640), BLUE));

    sprite_->SetFlipX(true);
    frame = DrawAndRead();
    EXPECT_TRUE(Near(frame.At(350, 640), BLUE)) << "flipped, the right half shows on the left";
    EXPECT_TRUE(Near(frame.At(370, 640), RED));

    sprite_->SetFlipX(false);
    // The tint multiplies: red (1, 0, 0) times (0, 1, 1) is black. At half alpha that halves the
    // background, 0x22 to 0x11 and 0x45 to about 0x23; the tolerance of 3 absorbs rounding.
    sprite_->SetColor({0, 1, 1, 0.5f});  // the red half tinted to black, half transparent
    frame = DrawAndRead();
    EXPECT_TRUE(Near(frame.At(350, 640), Rgba{0x11, 0x0e, 0x23, 255}, 3)) << Describe(frame.At(350, 640));

    camera_->SetEnabled(false);
    frame = DrawAndRead();
    EXPECT_EQ(frame.At(350, 640), (Rgba{0, 0, 0, 255})) << "no enabled camera: the world is not drawn";
}

TEST_F(WorldDrawing, SortingOrderThenHierarchyDecidesWhatIsOnTop) {
    SpriteRenderer* red = nullptr;
    SpriteRenderer* blue = nullptr;
    Build([&](Scene& scene) {
        scene.CreateObject("mainCamera").AddComponent<Camera>();
        // Both sprites are the same size at the origin, so they overlap completely and the centre
        // pixel tells which one is on top.
        red = &scene.CreateObject("red").AddComponent<SpriteRenderer>();
        red->SetSprite("red.svg");
        blue = &scene.CreateObject("blue").AddComponent<SpriteRenderer>();
        blue->SetSprite("blue.svg");
    });
    EXPECT_TRUE(Near(DrawAndRead().At(360, 640), BLUE)) << "equal orders: the later object covers the earlier";
    red->SetSortingOrder(1);
    EXPECT_TRUE(Near(DrawAndRead().At(360, 640), RED)) << "a higher sorting order covers a lower one";
}

TEST_F(WorldDrawing, SlicedSpritesKeepTheirBordersAtAnySize) {
    // A 30x30 picture: a 10-pixel blue frame round a red middle.
    assets_.Write(
        "framed.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">)"
        R"(<rect width="30" height="30" fill="#0000ff"/><rect x="10" y="10" width="10" height="10" fill="#ff0000"/></svg>)");
    BuildOneSprite({0, 0}, "framed.svg");
    Sprite framed = *Sprite::Load("framed.svg");
    framed.border = {10, 10, 10, 10};
    // Replaces the sprite set by path, because the border belongs to the Sprite value and has to
    // be set before it is handed over.
    sprite_->SetSprite(framed);
    sprite_->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
    sprite_->SetSize({200, 100});
    const auto frame = DrawAndRead();
    // 200 x 100 centred on (360, 640): x 260..459, y 590..689; the frame stays 10 pixels
    // wide while the middle stretches (its first pixels blend with the frame's edge).
    struct Probe {
        int x, y;
        Rgba want;
    };
    // The probe at x 300 tells slicing from plain stretching: scaling 30 pixels to 200 would widen
    // the left border to about 67 pixels, up to x 326, and turn this point blue.
    const Probe probes[] = {{264, 640, BLUE}, {300, 640, RED}, {420, 640, RED},  {455, 640, BLUE},
                            {360, 594, BLUE}, {360, 640, RED}, {360, 685, BLUE}, {250, 640, BACKGROUND}};
    for (auto [x, y, want] : probes)
        EXPECT_TRUE(Near(frame.At(x, y), want)) << x << "," << y << " " << Describe(frame.At(x, y));
}

TEST_F(WorldDrawing, TheInterfaceDrawsOverTheWorldInAWiderWindowLetterboxed) {
    Build([&](Scene& scene) {
        scene.CreateObject("mainCamera").AddComponent<Camera>();
        scene.CreateObject("sprite").AddComponent<SpriteRenderer>().SetSprite("red.svg");
        GameObject& canvas = MakeCanvas(scene);
        GameObject& panel = MakeRect(canvas, "panel", {0, 0}, {10, 10});
        panel.AddComponent<Image>().SetColor({0, 1, 0, 1});
    });
    // Wider than 9:16: the frame keeps its shape in the middle with bars at the sides.
    auto wide = Renderer::CreateOffscreen(1000, 1280);
    // A second drawer over the same scenes with its own target, so one scene can be checked at
    // several window sizes.
    FrameDrawer drawer(engine_.Scenes(), *wide);
    // The height fits exactly, which leaves 1000 - 720 = 280 pixels, or 140 for each bar.
    EXPECT_EQ(drawer.FrameRect(), (PixelRect{140, 0, 720, 1280}));
    drawer.DrawFrame();
    const auto frame = wide->ReadPixels();
    EXPECT_EQ(frame.At(100, 640), (Rgba{0, 0, 0, 255})) << "bar";
    EXPECT_EQ(frame.At(150, 640), BACKGROUND) << "inside the frame";
    EXPECT_TRUE(Near(frame.At(500, 640), Rgba{0, 255, 0, 255})) << "the canvas image covers the sprite";
    // The panel covers x 495 to 504 and the sprite 480 to 519, so x 485 lies on the sprite but
    // outside the panel.
    EXPECT_TRUE(Near(frame.At(500 - 15, 640), RED)) << "the sprite around it";
    EXPECT_EQ(frame.At(900, 640), (Rgba{0, 0, 0, 255})) << "bar";

    // Half the size: everything at half scale.
    auto small = Renderer::CreateOffscreen(360, 640);
    FrameDrawer smallDrawer(engine_.Scenes(), *small);
    smallDrawer.DrawFrame();
    const auto box = BoxOf(small->ReadPixels(), RED);
    // At half scale the sprite is 20 pixels wide round x 180, so it runs from 170 to 189. The
    // panel in its middle does not change the outer box.
    EXPECT_EQ(box.minX, 170);
    EXPECT_EQ(box.maxX, 189);
}

// Pictures made by workers: a frame lacking one is held back (after the window's first), and a
// scene drawn ahead of showing has them ready.
class BackgroundPictures : public DrawSceneFixture {
 protected:
    BackgroundPictures() : assets_("background-pictures") {
        // Each picture fills the whole canvas, so one pixel at the centre tells which image is on
        // top.
        assets_.Write("red.svg", SolidSvg(720, 1280, "#ff0000"));
        assets_.Write("blue.svg", SolidSvg(720, 1280, "#0000ff"));
        assets_.Write("green.svg", SolidSvg(720, 1280, "#00ff00"));
        // Switched on before a scene is built, so that even the first picture goes to the workers.
        display_->GetRenderer().Textures().SetBackgroundRasterising(true);
    }
    static GameObject& FullImage(GameObject& canvas, const char* name, const char* path) {
        GameObject& object = MakeRect(canvas, name, {0, 0}, {720, 1280});
        object.AddComponent<Image>().SetSprite(path);
        return object;
    }
    // Counts frames that were shown; a held frame leaves the number unchanged.
    std::uint64_t Presented() { return display_->GetRenderer().FrameNumber(); }

    TemporaryAssets assets_;
};

TEST_F(BackgroundPictures, AFrameLackingAPictureStillBeingMadeIsHeldBack) {
    GameObject* blue = nullptr;
    GameObject* green = nullptr;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        FullImage(canvas, "red", "red.svg");
        blue = &FullImage(canvas, "blue", "blue.svg");
        // An inactive image is not drawn and its picture is not made yet, so activating it later
        // brings a frame that lacks a picture.
        blue->SetActive(false);
        green = &FullImage(canvas, "green", "green.svg");
        green->SetActive(false);
    });
    TextureCache& textures = display_->GetRenderer().Textures();
    const std::uint64_t before = Presented();
    display_->DrawFrame();
    EXPECT_EQ(Presented(), before + 1) << "the window's first frame shows what is ready";
    // Waits for the workers, so the next draw does not depend on how fast they are.
    textures.FinishRasters();
    EXPECT_TRUE(Near(PixelAtCanvas(DrawAndRead(), {0, 0}), RED));
    EXPECT_EQ(Presented(), before + 2);

    blue->SetActive(true);
    display_->DrawFrame();
    EXPECT_EQ(Presented(), before + 2) << "a frame without the new picture is not shown";
    EXPECT_EQ(display_->Drawer().HeldFrames(), 1);
    textures.FinishRasters();
    EXPECT_TRUE(Near(PixelAtCanvas(DrawAndRead(), {0, 0}), BLUE));
    EXPECT_EQ(Presented(), before + 3);

    // A screenshot of a held frame waits for the picture instead of saving the frame without it.
    green->SetActive(true);
    display_->DrawFrame();
    // Asserted first because a screenshot of a frame that was not held would prove nothing about
    // waiting.
    ASSERT_TRUE(display_->Drawer().LastFrameHeld());
    const auto file = std::filesystem::temp_directory_path() / "beatclash-held-frame.png";
    ASSERT_TRUE(display_->SaveScreenshot(file));
    const PixelImage saved = LoadPng(file);
    // Deleted before the pixel is checked, so a failed expectation does not leave the file behind.
    std::filesystem::remove(file);
    EXPECT_TRUE(Near(PixelAtCanvas(saved, {0, 0}), Rgba{0, 255, 0, 255}));
}

TEST_F(BackgroundPictures, ASceneDrawnAheadIsShownWithItsPicturesReady) {
    Build([&](Scene& scene) { FullImage(MakeCanvas(scene), "red", "red.svg"); });
    TextureCache& textures = display_->GetRenderer().Textures();
    textures.FinishRasters();
    // Uses up the exception for the window's first frame; from here on a frame lacking a picture
    // would be held and counted.
    display_->DrawFrame();
    engine_.Scenes().RegisterScene(1, "Next", [&](Scene& scene) { FullImage(MakeCanvas(scene), "blue", "blue.svg"); });
    auto load = engine_.Scenes().LoadSceneAsync(1);
    load->allowSceneActivation = false;
    // Builds the next scene without activating it, which is the state in which it can be drawn
    // ahead.
    engine_.RunFrame();
    const Scene* next = engine_.Scenes().LoadedScenes().back();
    ASSERT_EQ(next->Name(), "Next");
    // The first call sets the work going and reports that it is not ready; the same call after
    // FinishRasters finds the picture and returns true.
    EXPECT_FALSE(display_->Drawer().PrefetchScene(*next)) << "its picture is being made";
    textures.FinishRasters();
    EXPECT_TRUE(display_->Drawer().PrefetchScene(*next));
    // Remembered so the last check can show that displaying the scene used the prefetched picture
    // and made no new one.
    const long long made = textures.GetStats().rasterisations;

    load->allowSceneActivation = true;
    engine_.RunFrame();
    EXPECT_TRUE(Near(PixelAtCanvas(DrawAndRead(), {0, 0}), BLUE));
    EXPECT_EQ(display_->Drawer().HeldFrames(), 0);
    EXPECT_EQ(textures.GetStats().rasterisations, made);
}
