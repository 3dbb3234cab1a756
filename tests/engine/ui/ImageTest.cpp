/*
 * Draws Image components in a small scene and judges them mostly by reading pixels back from the
 * rendered frame. The fixture writes a 200 x 100 red picture and can build a canvas with one image
 * showing it; the tests change properties and call DrawAndRead again. PixelAtCanvas takes canvas
 * units with the origin at the centre and y upwards, while BoxOf and At work in frame pixels. A
 * frame is a reading of one moment, so it has to be taken anew after a setter.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "DrawSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

// Frame pixels are bytes from 0 to 255, whereas SetColor takes parts from 0 to 1. BLACK is what
// the frame holds where nothing was drawn.
const Rgba RED{255, 0, 0, 255};
const Rgba BLACK{0, 0, 0, 255};

class ImageDrawing : public DrawSceneFixture {
 protected:
    // Written in the constructor, so the file exists before a test body asks for the sprite by
    // name.
    ImageDrawing() : assets_("image") { assets_.Write("red.svg", SolidSvg(200, 100, "#ff0000")); }

    // One red image of 200 x 100 at the canvas centre.
    Image& BuildImage() {
        Image* image = nullptr;
        // Build has run the callback by the time it returns, so the captured pointer is set when
        // it is dereferenced below. The reference handed out is good only while the scene's object
        // lives.
        Build([&](Scene& scene) {
            GameObject& canvas = MakeCanvas(scene);
            image = &MakeRect(canvas, "imgFill", {0, 0}, {200, 100}).AddComponent<Image>();
            image->SetSprite("red.svg");
        });
        return *image;
    }

    TemporaryAssets assets_;
};

}  // namespace

TEST_F(ImageDrawing, FilledImagesShowTheirShareFromTheirOrigin) {
    Image& image = BuildImage();
    image.SetType(Image::Type::Filled);
    // Which quarters of the image show: upper-left, upper-right, lower-left, lower-right.
    struct Case {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        bool ul, ur, ll, lr;
    };
    // From the bottom, clockwise climbs the left side: lower-left, upper-left, then upper-right,
    // which leaves the lower-right quarter black at 0.75. From the top it begins with the
    // upper-right, so 0.25 shows just that one.
    const Case cases[] = {
        {"left half", FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, true, false, true, false},
        {"right half", FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, false, true, false, true},
        {"bottom half", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, false, false, true, true},
        {"top half", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, true, true, false, false},
        {"radial from the top, clockwise", FillMethod::Radial360, FillOrigin::RadialTop, true, 0.5f, false, true, false,
         true},
        {"radial from the top, anticlockwise", FillMethod::Radial360, FillOrigin::RadialTop, false, 0.5f, true, false,
         true, false},
        {"radial quarter", FillMethod::Radial360, FillOrigin::RadialTop, true, 0.25f, false, true, false, false},
        {"radial from the bottom, three quarters", FillMethod::Radial360, FillOrigin::RadialBottom, true, 0.75f, true,
         true, true, false},
        {"empty", FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, false, false, false, false},
        {"full", FillMethod::Radial360, FillOrigin::RadialLeft, true, 1.0f, true, true, true, true},
    };
    for (const auto& c : cases) {
        // One image serves all rows, so a row sets all four fill properties; leaving one out would
        // let the previous row's value through.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const auto frame = DrawAndRead();
        // Quarter centres, away from the diagonals a radial fill's edges run along.
        const Vec2 points[4] = {{-60, 30}, {60, 30}, {-60, -30}, {60, -30}};
        // Must keep the order of points, since q indexes both.
        const bool want[4] = {c.ul, c.ur, c.ll, c.lr};
        for (int q = 0; q < 4; ++q) {
            const Rgba pixel = PixelAtCanvas(frame, points[q]);
            EXPECT_TRUE(Near(pixel, want[q] ? RED : BLACK)) << c.what << ", quarter " << q << ": " << Describe(pixel);
        }
    }
    // Exactly half of the bar's width is covered at half fill.
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(FillOrigin::Left);
    image.SetFillAmount(0.5f);
    const auto box = BoxOf(DrawAndRead(), RED);
    // The image is 200 wide around the frame's centre at x 360 and so starts at 260. Half of it is
    // 100 pixels, 260 to 359 with both ends counted.
    EXPECT_EQ(box.minX, 260);
    EXPECT_EQ(box.maxX, 359);
}

TEST_F(ImageDrawing, FillAmountIsKeptBetweenZeroAndOneAndTweens) {
    Image& image = BuildImage();
    // Values out of range are clamped and the getter reports the clamped one. The 0 left by the
    // second call is also where the tween below starts.
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-2.0f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
    image.SetType(Image::Type::Filled);
    engine_.Tweens().Fill(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    // With a linear ease the fill grows by 1/60 a frame. 31 frames may give 31/60, about 0.517,
    // which the tolerance of 0.02 lets through.
    for (int frame = 0; frame < 31; ++frame) engine_.RunFrame();  // half a second at 60 frames a second
    EXPECT_NEAR(image.FillAmount(), 0.5f, 0.02f);
}

TEST_F(ImageDrawing, NativeSizeAspectAndPlainColourImages) {
    Image& image = BuildImage();
    image.GetTransform().Rect()->SetSizeDelta({50, 50});
    // Takes the size from the sprite, so the 50 x 50 just set gives way to 200 x 100.
    image.SetNativeSize();
    EXPECT_EQ(image.GetTransform().Rect()->Size(), (Vec2{200, 100}));

    image.GetTransform().Rect()->SetSizeDelta({200, 200});
    image.SetPreserveAspect(true);
    auto box = BoxOf(DrawAndRead(), RED);
    // Both ends of the box are covered pixels, hence the + 1.
    EXPECT_EQ(box.maxX - box.minX + 1, 200);
    EXPECT_EQ(box.maxY - box.minY + 1, 100) << "the 2:1 picture fits the square without stretching";

    // Preserve aspect stays on, but without a sprite there is no ratio to keep.
    image.ClearSprite();
    image.SetColor({0, 1, 0, 1});
    box = BoxOf(DrawAndRead(), Rgba{0, 255, 0, 255});
    EXPECT_EQ(box.maxY - box.minY + 1, 200) << "without a sprite the whole rect is the colour";
}

TEST_F(ImageDrawing, HierarchyCanvasOrderAndGroupsDecideWhatShows) {
    Image* under = nullptr;
    Image* over = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* front = nullptr;
    Build([&](Scene& scene) {
        // Back is made first yet has the higher order, so creation order cannot be what puts its
        // corner on top.
        GameObject& back = MakeCanvas(scene, "Back", 1);
        GameObject& canvas = MakeCanvas(scene, "Front", 0);
        front = canvas.GetComponent<Canvas>();
        under = &MakeRect(canvas, "under", {0, 0}, {100, 100}).AddComponent<Image>();
        under->SetColor({1, 0, 0, 1});
        GameObject& panel = MakeRect(canvas, "panel", {0, 0}, {100, 100});
        group = &panel.AddComponent<CanvasGroup>();
        over = &MakeRect(panel, "over", {0, 0}, {100, 100}).AddComponent<Image>();
        over->SetColor({0, 0, 1, 1});
        // The corner spans 30 to 50 on both axes, inside the -50 to 50 of the other rects, so at
        // (40, 40) both canvases have something to show.
        MakeRect(back, "corner", {40, 40}, {20, 20}).AddComponent<Image>().SetColor({1, 1, 1, 1});
    });
    auto frame = DrawAndRead();
    EXPECT_TRUE(Near(PixelAtCanvas(frame, {0, 0}), Rgba{0, 0, 255, 255})) << "the later sibling's child covers";
    EXPECT_TRUE(Near(PixelAtCanvas(frame, {40, 40}), Rgba{255, 255, 255, 255})) << "the canvas with the higher order";

    front->SetSortingOrder(2);
    frame = DrawAndRead();
    EXPECT_TRUE(Near(PixelAtCanvas(frame, {40, 40}), Rgba{0, 0, 255, 255}));

    group->SetAlpha(0.5f);
    frame = DrawAndRead();
    // The group's alpha reaches its child: half blue over red leaves about 127 of each, and the 3
    // absorbs rounding.
    EXPECT_TRUE(Near(PixelAtCanvas(frame, {0, 0}), Rgba{128, 0, 127, 255}, 3))
        << Describe(PixelAtCanvas(frame, {0, 0}));

    // Switching off the panel's object takes its child along, which uncovers the red image
    // beneath.
    group->GetGameObject().SetActive(false);
    frame = DrawAndRead();
    EXPECT_TRUE(Near(PixelAtCanvas(frame, {0, 0}), RED)) << "a hidden panel draws nothing";
}

TEST_F(ImageDrawing, SlicedImagesKeepTheirBordersInCanvasUnits) {
    assets_.Write(
        "framed.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
        R"(<rect width="32" height="32" fill="#0000ff"/><rect x="8" y="8" width="16" height="16" fill="#ff0000"/></svg>)");
    Image& image = BuildImage();
    Sprite framed = *Sprite::Load("framed.svg");
    // The border is set on this local sprite before SetSprite receives it.
    framed.border = {8, 8, 8, 8};
    image.SetSprite(framed);
    image.SetType(Image::Type::Sliced);
    image.GetTransform().Rect()->SetSizeDelta({300, 64});
    const auto frame = DrawAndRead();
    // x from 210 to 509: blue for 8 pixels at each end, red across the middle.
    EXPECT_TRUE(Near(frame.At(213, 640), Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(Near(frame.At(360, 640), RED));
    EXPECT_TRUE(Near(frame.At(505, 640), Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(Near(frame.At(360, 611), Rgba{0, 0, 255, 255}));
}
