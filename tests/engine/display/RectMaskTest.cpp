// A RectMask clips the interface below it to its rectangle: rows of a scrolled list vanish at
// the list's edges, masks nest, a press outside the mask passes what it hides, and a frame
// redrawn in part keeps what lies outside a masked picture.
#include <gtest/gtest.h>

#include "DrawSceneFixture.h"
#include "DrawTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

const Rgba BACKDROP{0x22, 0x1b, 0x45, 255};
const Rgba ROW{0xff, 0x00, 0x00, 255};

class Masking : public DrawSceneFixture {
 protected:
    // A backdrop, and a 400x200 viewport at the centre holding a 500x600 row that reaches
    // past the viewport on every side.
    void BuildList() {
        Build([this](Scene& scene) {
            GameObject& canvas = MakeCanvas(scene);
            canvas.AddComponent<Image>().SetColor(Color::FromHex(0x221b45));
            viewport_ = &MakeRect(canvas, "viewport", {0, 0}, {400, 200});
            mask_ = &viewport_->AddComponent<RectMask>();
            row_ = &MakeRect(*viewport_, "row", {0, 0}, {500, 600});
            row_->AddComponent<Image>().SetColor(Color::FromHex(0xff0000));
        });
    }

    GameObject* viewport_ = nullptr;
    RectMask* mask_ = nullptr;
    GameObject* row_ = nullptr;
};

TEST_F(Masking, ARowShowsOnlyInsideItsViewportAndEverywhereWithoutTheMask) {
    BuildList();
    // The viewport spans canvas y -100..100: frame rows 540..739.
    Box box = BoxOf(DrawAndRead(), ROW);
    EXPECT_EQ(box.minY, 540);
    EXPECT_EQ(box.maxY, 739);
    EXPECT_EQ(box.minX, 160);
    EXPECT_EQ(box.maxX, 559);

    // Scrolled up to canvas y 50..650, the row shows only in the viewport's top 50 units.
    row_->GetComponent<RectTransform>()->SetAnchoredPosition({0, 350});
    box = BoxOf(DrawAndRead(), ROW);
    EXPECT_EQ(box.minY, 540);
    EXPECT_EQ(box.maxY, 589);
    row_->GetComponent<RectTransform>()->SetAnchoredPosition({0, 500});
    EXPECT_EQ(BoxOf(DrawAndRead(), ROW).minY, -1) << "scrolled past the top: nothing of it shows";

    row_->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    mask_->SetEnabled(false);
    box = BoxOf(DrawAndRead(), ROW);
    EXPECT_EQ(box.minY, 340);
    EXPECT_EQ(box.maxY, 939);
    EXPECT_EQ(box.minX, 110);
}

TEST_F(Masking, NestedMasksShowWhatTheyShareAndSiblingsAfterTheMaskDrawWhole) {
    GameObject* after = nullptr;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& outer = MakeRect(canvas, "outer", {0, 0}, {400, 400});
        outer.AddComponent<RectMask>();
        // Shifted right: shares canvas x 0..200 with the outer mask.
        GameObject& inner = MakeRect(outer, "inner", {200, 0}, {400, 100});
        inner.AddComponent<RectMask>();
        MakeRect(inner, "row", {0, 0}, {1000, 1000}).AddComponent<Image>().SetColor(Color::FromHex(0xff0000));
        after = &MakeRect(canvas, "after", {0, 400}, {100, 100});
        after->AddComponent<Image>().SetColor(Color::FromHex(0x0000ff));
    });
    const PixelImage frame = DrawAndRead();
    const Box row = BoxOf(frame, ROW);
    EXPECT_EQ(row.minX, 360);
    EXPECT_EQ(row.maxX, 559);
    EXPECT_EQ(row.minY, 590);
    EXPECT_EQ(row.maxY, 689);
    const Box blue = BoxOf(frame, Rgba{0, 0, 255, 255});
    EXPECT_EQ(blue.maxY - blue.minY, 99) << "a graphic after the masked branch is not clipped";
}

TEST_F(Masking, APressOutsideTheMaskPassesTheRowItHides) {
    int rowClicks = 0, behindClicks = 0;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& behind = MakeRect(canvas, "behind", {0, 0}, {720, 1280});
        behind.AddComponent<Image>();
        behind.AddComponent<Button>().onClick.AddListener([&] { ++behindClicks; });
        GameObject& viewport = MakeRect(canvas, "viewport", {0, 0}, {400, 200});
        viewport.AddComponent<RectMask>();
        GameObject& row = MakeRect(viewport, "row", {0, 0}, {300, 600});
        row.AddComponent<Image>();
        row.AddComponent<Button>().onClick.AddListener([&] { ++rowClicks; });
    });
    Click({0, 50});
    EXPECT_EQ(rowClicks, 1);
    Click({0, 250});  // on the row, but where the mask hides it
    EXPECT_EQ(rowClicks, 1);
    EXPECT_EQ(behindClicks, 1);
}

// An opaque row that fills its viewport hides what the viewport covers, not the whole frame.
TEST_F(Masking, AFramePartlyRedrawnKeepsWhatLiesOutsideAMaskedOpaquePicture) {
    BuildList();
    display_->Drawer().SetSkipUnchangedFrames(true);
    display_->Drawer().AskRedraw();
    const PixelImage first = DrawAndRead();
    EXPECT_EQ(PixelAtCanvas(first, {0, 300}), BACKDROP) << Describe(PixelAtCanvas(first, {0, 300}));
    EXPECT_EQ(PixelAtCanvas(first, {0, 0}), ROW);

    // A small change elsewhere redraws part of the frame; the backdrop there comes back.
    row_->GetComponent<RectTransform>()->SetAnchoredPosition({10, 0});
    const PixelImage moved = DrawAndRead();
    EXPECT_EQ(PixelAtCanvas(moved, {0, 150}), BACKDROP) << Describe(PixelAtCanvas(moved, {0, 150}));
    EXPECT_EQ(PixelAtCanvas(moved, {0, 0}), ROW);
    display_->Drawer().AskRedraw();
    EXPECT_EQ(DrawAndRead().rgba, moved.rgba) << "the part redrawn matches a whole redraw";
}

}  // namespace
