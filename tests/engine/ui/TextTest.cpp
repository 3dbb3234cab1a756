/*
 * Draws one text in a fixed rectangle and judges it by the pixels read back, the render cache's
 * counts and the block the text reports. BuildText sets the scene up; a test then changes the
 * words or the style and draws again, since pixels and the reported block describe the last draw.
 * Pixel rows count downwards, so the top edge has the smallest y.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "DrawSceneFixture.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

const Rgba WHITE{255, 255, 255, 255};

class TextDrawing : public DrawSceneFixture {
 protected:
    // A text in a 400 x 200 rect at the canvas centre: x 160..559, y 540..739 in pixels.
    Text& BuildText(const std::string& words) {
        // Filled in by the callback, which Build runs before it returns; the scene owns the text.
        Text* text = nullptr;
        Build([&](Scene& scene) {
            text = &MakeRect(MakeCanvas(scene), "txtLoading", {0, 0}, {400, 200}).AddComponent<Text>();
            text->SetText(words);
            text->SetFontSize(40);
        });
        return *text;
    }
};

}  // namespace

TEST_F(TextDrawing, AStaticTextRendersOnceHoweverManyFramesDrawIt) {
    Text& text = BuildText("LOADING...");
    auto& cache = display_->GetRenderer().Texts();
    for (int frame = 0; frame < 120; ++frame) display_->DrawFrame();
    EXPECT_EQ(cache.GetStats().renders, 1);
    EXPECT_EQ(text.CacheLookups(), 1) << "later frames reuse the handle without a lookup";

    text.SetColor({1, 0, 0, 0.5f});
    text.SetAlpha(0.2f);
    display_->DrawFrame();
    EXPECT_EQ(cache.GetStats().renders, 1) << "colour and alpha are applied when drawing";

    text.SetText("LOADING.");
    display_->DrawFrame();
    // Back to the first words, whose picture is still cached: the two different texts make two
    // renders in total.
    text.SetText("LOADING...");
    display_->DrawFrame();
    EXPECT_EQ(cache.GetStats().renders, 2) << "new words render once; the old ones are still cached";
}

TEST_F(TextDrawing, AlignmentPlacesTheWordsInTheirRectangle) {
    Text& text = BuildText("BEAT");
    struct Case {
        TextAnchor anchor;
        bool left, right, top, bottom;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    for (const auto& c : cases) {
        text.SetAlignment(c.anchor);
        const auto box = BoxOf(DrawAndRead(), WHITE, 40);
        // A box without pixels could have a negative minX, which would pass the left edge check
        // below.
        ASSERT_GE(box.minX, 0) << "something was drawn";
        const int anchor = static_cast<int>(c.anchor);
        if (c.left) {
            // The limits leave some slack, as glyphs need not touch the edge of their rectangle:
            // 166 is 6 pixels inside the left edge at 160, and 552 for the top is 12 inside the
            // edge at 540.
            EXPECT_LE(box.minX, 166) << anchor;
        }
        if (c.right) {
            EXPECT_GE(box.maxX, 552) << anchor;
        }
        if (c.top) {
            EXPECT_LE(box.minY, 552) << anchor;
        }
        if (c.bottom) {
            EXPECT_GE(box.maxY, 725) << anchor;
        }
        if (!c.left && !c.right) {
            EXPECT_NEAR((box.minX + box.maxX) / 2, 360, 3) << anchor;
        }
        if (!c.top && !c.bottom) {
            EXPECT_NEAR((box.minY + box.maxY) / 2, 640, 6) << anchor;
        }
        EXPECT_GE(box.minX, 160) << anchor;
        EXPECT_LE(box.maxX, 559) << anchor;
        EXPECT_GE(box.minY, 540) << anchor;
        EXPECT_LE(box.maxY, 739) << anchor;
    }
}

TEST_F(TextDrawing, LongLinesWrapToTheRectangleAndOutlinesSurroundTheGlyphs) {
    Text& text = BuildText("ONE TWO THREE FOUR FIVE");
    text.SetAlignment(TextAnchor::UpperCenter);
    auto box = BoxOf(DrawAndRead(), WHITE, 40);
    EXPECT_GE(box.minX, 160);
    EXPECT_LE(box.maxX, 559);
    EXPECT_GT(box.maxY - box.minY, 60) << "wrapped onto more than one line (one line of capitals is about 30 high)";

    text.SetWrap(false);
    text.SetText("I");
    text.SetAlignment(TextAnchor::MiddleCenter);
    // Measured before the outline is added, so the green box can be compared with it; at least 4
    // of the 6 units must show on each side.
    const auto plain = BoxOf(DrawAndRead(), WHITE, 40);
    text.SetOutline(6, Color{0, 1, 0, 1});
    const auto frame = DrawAndRead();
    const auto outline = BoxOf(frame, Rgba{0, 255, 0, 255}, 40);
    EXPECT_LE(outline.minX, plain.minX - 4);
    EXPECT_GE(outline.maxX, plain.maxX + 4);
    EXPECT_TRUE(Near(frame.At((plain.minX + plain.maxX) / 2, 640), WHITE, 40)) << "the glyph stays on top";
}

// A one-line text set to shrink is drawn small enough for its rectangle, and reports the box
// it took; one that fits is left at its size.
TEST_F(TextDrawing, AShrinkingLineFitsItsRectangleAndReportsTheBoxItTook) {
    Text& text = BuildText("ONE TWO THREE FOUR FIVE");
    text.SetWrap(false);
    text.SetAlignment(TextAnchor::MiddleCenter);
    const auto wide = BoxOf(DrawAndRead(), WHITE, 40);
    // The centred line is too wide for 400 pixels and spills over on both sides, so testing the
    // left side is enough.
    EXPECT_LT(wide.minX, 160) << "without shrinking the line runs past the rectangle";
    ASSERT_TRUE(text.DrawnBlock().has_value());
    EXPECT_GT(text.DrawnBlock()->size.x, 400.0f);

    text.SetShrinkToFit(true);
    EXPECT_FALSE(text.DrawnBlock().has_value()) << "a changed style forgets the old box";
    const auto fitted = BoxOf(DrawAndRead(), WHITE, 40);
    EXPECT_GE(fitted.minX, 160);
    EXPECT_LE(fitted.maxX, 559);
    // Too strong a shrink fails here: the line must still fill more than 340 of the 400 pixels.
    EXPECT_GT(fitted.maxX - fitted.minX, 340) << "shrunk only as far as needed";
    ASSERT_TRUE(text.DrawnBlock().has_value());
    EXPECT_LE(text.DrawnBlock()->size.x, 400.0f);

    // Shrinking stays on, so the short text shows that the setting leaves a fitting line alone.
    text.SetText("ONE");
    const auto small = BoxOf(DrawAndRead(), WHITE, 40);
    EXPECT_GT(small.maxY - small.minY, 25) << "a line that fits keeps its size";
    // Compares the first two boxes: shrinking lowers the letters as well as narrowing the line.
    EXPECT_GT(wide.maxY - wide.minY, fitted.maxY - fitted.minY);
}
