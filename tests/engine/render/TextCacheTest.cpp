/*
 * Checks that texts are rendered once per distinct content and style, measured correctly, and
 * dropped when they are no longer used. Acquire turns a text and style into a handle, Get turns
 * the handle into the rendered text for the current frame, and the renderer's Present moves the
 * cache on by a frame. The last test covers the font lookup beneath it, including the fallback to
 * the default font.
 */
#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

TEST(TextCache, TheSameTextInTheSameStyleIsRenderedOnce) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& texts = renderer->Texts();
    const TextStyle style{DEFAULT_FONT, 40};
    auto first = texts.Acquire("LOADING", style);
    auto again = texts.Acquire("LOADING", style);
    // The slot is the cache's place for an entry, so equal slots mean that both handles share one
    // rendering.
    EXPECT_EQ(first.slot, again.slot);
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_NE(texts.Get(first), nullptr) << "frame " << frame;
        renderer->Present();
    }
    // Two Acquire calls and a hundred frames of Get have cost one rendering.
    EXPECT_EQ(texts.GetStats().renders, 1);

    // Each of these differs in one way that changes the pixels, so each renders.
    texts.Acquire("LOADING.", style);
    texts.Acquire("LOADING", TextStyle{DEFAULT_FONT, 41});
    texts.Acquire("LOADING", TextStyle{DEFAULT_FONT, 40, 3});
    texts.Acquire("LOADING", TextStyle{"NotoSans-Regular", 40});
    // The one from before plus the four above: another text, size, outline and font.
    EXPECT_EQ(texts.GetStats().renders, 5);
}

TEST(TextCache, RenderedSizeFollowsFontSizeOutlineAndWrapping) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& texts = renderer->Texts();
    const RenderedText* small = texts.Get(texts.Acquire("BEAT", {DEFAULT_FONT, 20}));
    const RenderedText* large = texts.Get(texts.Acquire("BEAT", {DEFAULT_FONT, 40}));
    ASSERT_TRUE(small && large && small->fill && large->fill);
    // Twice the font size should give twice the box; the 4 pixels allow for rounding of glyph
    // sizes.
    EXPECT_NEAR(large->width, 2 * small->width, 4);
    EXPECT_NEAR(large->height, 2 * small->height, 4);

    const RenderedText* outlined = texts.Get(texts.Acquire("BEAT", {DEFAULT_FONT, 40, 4}));
    ASSERT_TRUE(outlined && outlined->outline);
    // An outline of 4 adds 4 pixels on both sides, so its texture is 8 larger than the fill in
    // each direction.
    EXPECT_EQ(outlined->outline->Width(), outlined->width + 8);
    EXPECT_EQ(outlined->outline->Height(), outlined->height + 8);

    const RenderedText* oneLine = texts.Get(texts.Acquire("ONE TWO THREE", {DEFAULT_FONT, 30}));
    // The last two style values are the outline, here none, and the wrap width in pixels.
    const RenderedText* wrapped = texts.Get(texts.Acquire("ONE TWO THREE", {DEFAULT_FONT, 30, 0, 120}));
    ASSERT_TRUE(oneLine && wrapped);
    EXPECT_LE(wrapped->width, 120);
    EXPECT_GE(wrapped->height, 2 * oneLine->height);

    // A wrap width the fill just fits in: the outline must break its lines at the same words,
    // or it shows under the fill as a ghost of other lines.
    const RenderedText* line = texts.Get(texts.Acquire("CLOSES IN TWO", {DEFAULT_FONT, 30}));
    ASSERT_TRUE(line && line->fill);
    // The outline is 8 pixels wider than the fill, so at a limit of only 2 more than the fill's
    // width it would wrap if it were laid out by its own width.
    const RenderedText* tight = texts.Get(texts.Acquire("CLOSES IN TWO", {DEFAULT_FONT, 30, 4, line->width + 2}));
    ASSERT_TRUE(tight && tight->outline);
    EXPECT_EQ(tight->height, line->height) << "the fill fits on one line";
    EXPECT_EQ(tight->outline->Height(), tight->height + 8) << "the outline breaks where the fill does";

    // An empty text still resolves to an entry, but one without a fill texture, so callers have to
    // test fill before they draw it.
    const RenderedText* empty = texts.Get(texts.Acquire("", {DEFAULT_FONT, 30}));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->fill.has_value());
    EXPECT_EQ(empty->width, 0);
}

TEST(TextCache, IdleTextsAreForgottenAndTheirHandlesGoStale) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& texts = renderer->Texts();
    auto kept = texts.Acquire("KEPT", {DEFAULT_FONT, 20});
    auto idle = texts.Acquire("IDLE", {DEFAULT_FONT, 20});
    // Get is what keeps a text alive: both are acquired once, but only one is fetched in each
    // frame, and 700 frames are more than the cache keeps an idle one.
    for (int frame = 0; frame < 700; ++frame) {
        texts.Get(kept);
        renderer->Present();
    }
    EXPECT_NE(texts.Get(kept), nullptr);
    EXPECT_EQ(texts.Get(idle), nullptr);
    // Its slot is reused for the next text, and the stale handle still resolves to nothing.
    auto next = texts.Acquire("NEXT", {DEFAULT_FONT, 20});
    // Both handles name the same slot, yet only the new one resolves, so a handle can't be judged
    // by its slot alone.
    EXPECT_EQ(next.slot, idle.slot);
    EXPECT_EQ(texts.Get(idle), nullptr);
    EXPECT_NE(texts.Get(next), nullptr);
}

TEST(TextCache, ACounterChangingEveryFrameStaysWithinBudget) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& texts = renderer->Texts();
    // 2000 different texts, far more than the 513 entries allowed below, so old ones have to be
    // dropped while new ones arrive.
    for (int frame = 0; frame < 2000; ++frame) {
        texts.Get(texts.Acquire(std::to_string(frame * 10), {DEFAULT_FONT, 24}));
        renderer->Present();
    }
    EXPECT_LE(texts.GetStats().entries, 513);
}

TEST(FontLibrary, FindsDebianFontsAndFallsBackToTheDefault) {
    EXPECT_TRUE(FontLibrary::Resolve("DejaVuSans-Bold").has_value());
    EXPECT_TRUE(FontLibrary::Resolve("NotoSans-Regular").has_value());
    // A name that climbs out of the font folders is refused in the same way as an unknown one.
    EXPECT_FALSE(FontLibrary::Resolve("../../etc/passwd").has_value());
    EXPECT_FALSE(FontLibrary::Resolve("NoSuchFont").has_value());
    FontLibrary fonts;
    // The unknown name yields the very same font object as the default. Two failed opens would be
    // equal too, which the next line rules out.
    EXPECT_EQ(fonts.Open("NoSuchFont", 20), fonts.Open(DEFAULT_FONT, 20));
    EXPECT_NE(fonts.Open(DEFAULT_FONT, 20), nullptr);
}
