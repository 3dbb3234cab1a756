// Frames that show nothing new are neither drawn nor presented, and a change redraws only its
// part of the frame, with the same pixels a whole redraw gives.
#include <gtest/gtest.h>

#include "DrawSceneFixture.h"
#include "DrawTestSupport.h"
#include "engine/ui/Image.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

// A backdrop, two balls sharing one picture and a bar that no move touches, drawn with skipping of
// unchanged frames switched on. The tests tell a skipped frame from a presented one by the
// renderer's frame number.
class UnchangedFrames : public DrawSceneFixture {
 protected:
    void SetUp() override {
        assets_.Write("ball.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">)"
                                  R"(<circle cx="30" cy="30" r="28" fill="#ff7a3d"/></svg>)");
        Build([this](Scene& scene) {
            GameObject& canvas = MakeCanvas(scene);
            canvas.AddComponent<Image>().SetColor(Color::FromHex(0x221b45));  // the backdrop
            ball_ = &MakeRect(canvas, "ball", {-100, 200}, {60, 60});
            ball_->AddComponent<Image>().SetSprite("ball.svg");
            otherBall_ = &MakeRect(canvas, "otherBall", {200, -450}, {60, 60});
            otherBall_->AddComponent<Image>().SetSprite("ball.svg");
            MakeRect(canvas, "bar", {0, -300}, {500, 40}).AddComponent<Image>().SetColor(Color::FromHex(0x3dc7ff));
        });
        display_->Drawer().SetSkipUnchangedFrames(true);
    }
    Renderer& Frames() { return display_->GetRenderer(); }

    TemporaryAssets assets_{"unchanged-frames"};
    GameObject* ball_ = nullptr;
    GameObject* otherBall_ = nullptr;
};

TEST_F(UnchangedFrames, AStillSceneIsPresentedOnceAndAMoveRedrawsTheSamePixelsAsAWholeFrame) {
    const PixelImage first = DrawAndRead();
    // The first draw has nothing to be compared with and is presented, so this number is the base
    // for the counts below.
    const std::uint64_t presented = Frames().FrameNumber();
    for (int i = 0; i < 3; ++i) display_->DrawFrame();
    EXPECT_EQ(Frames().FrameNumber(), presented) << "nothing changed: nothing presented";
    EXPECT_EQ(display_->Drawer().UnchangedInARow(), 3);
    EXPECT_EQ(Frames().ReadPixels().rgba, first.rgba) << "the frame on screen stays";

    // The balls move, far apart: only around their old and new places is drawn again.
    ball_->GetComponent<RectTransform>()->SetAnchoredPosition({120, 150});
    // This ball's old and new squares share a corner: x 170 to 230 before, 120 to 180 after. The
    // old place is therefore probed at x 225, which is 25 from the old centre, inside the radius
    // of 28, and well clear of the new square.
    otherBall_->GetComponent<RectTransform>()->SetAnchoredPosition({150, -420});
    const PixelImage moved = DrawAndRead();
    EXPECT_EQ(Frames().FrameNumber(), presented + 1);
    EXPECT_EQ(display_->Drawer().UnchangedInARow(), 0);
    EXPECT_EQ(PixelAtCanvas(moved, {-100, 200}), (Rgba{0x22, 0x1b, 0x45, 255})) << "the old place is cleared";
    EXPECT_TRUE(Near(PixelAtCanvas(moved, {120, 150}), Rgba{0xff, 0x7a, 0x3d, 255}));
    EXPECT_EQ(PixelAtCanvas(moved, {225, -450}), (Rgba{0x22, 0x1b, 0x45, 255})) << "the other's old place too";
    EXPECT_TRUE(Near(PixelAtCanvas(moved, {150, -420}), Rgba{0xff, 0x7a, 0x3d, 255}));

    // Nothing has moved since the last draw, so without this request the frame would be skipped
    // and the comparison below would set the same picture against itself.
    display_->Drawer().AskRedraw();
    const PixelImage whole = DrawAndRead();
    EXPECT_EQ(Frames().FrameNumber(), presented + 2) << "a redraw asked for is presented though unchanged";
    EXPECT_EQ(moved.rgba, whole.rgba) << "the part redrawn matches a whole redraw pixel for pixel";
}

}  // namespace
