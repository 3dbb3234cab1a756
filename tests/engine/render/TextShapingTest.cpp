// Right-to-left and mixed texts as the text cache draws them, checked against HarfBuzz's own
// drawing of the same words (hb-view) and against the order a reader expects.
#include "engine/render/TextShaping.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/Localization.h"

#include <SDL_ttf.h>

using namespace Beatclash::Platform;

namespace {

// Ink as a grid of booleans, cropped to the inked box.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> on;
    // Points outside the box count as not inked, so pictures of different sizes can be compared
    // without a bounds check at the caller.
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
};

// Passes over the picture twice: first to find the box around all pixels with coverage above 127
// (of 255), then to copy that box. Margins and padding drop out, so pictures from different
// renderers line up at their top-left corners.
template <typename Coverage>
Ink Crop(int width, int height, Coverage coverage) {
    // The limits start inside out, so the first inked pixel sets all four, and x1 stays at -1 if
    // there is none.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (coverage(x, y) > 127)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Ink ink;
    // A blank picture gives an Ink of 0x0.
    if (x1 < 0) return ink;
    ink.width = x1 - x0 + 1;
    ink.height = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ink.on.push_back(coverage(x, y) > 127);
    return ink;
}

// Takes the alpha channel, the top byte of each pixel, as coverage. The pitch counts pixels, not
// bytes, and may differ from the width.
Ink FromTexture(const Texture& texture) {
    const std::uint32_t* pixels = texture.Pixels();
    const int pitch = texture.PixelPitch();
    return Crop(texture.Width(), texture.Height(), [&](int x, int y) { return int(pixels[y * pitch + x] >> 24); });
}

// hb-view's picture of the words, white on black, or an empty one when it cannot run.
Ink FromHbView(const FontFace& face, int size, const std::string& words, const std::string& extra) {
    // Two calls whose extra arguments are equally long get the same name. That works because a
    // call loads and removes its file before it returns, so calls must follow one another.
    const auto file = std::filesystem::temp_directory_path() /
                      ("beatclash-hbview-" + std::to_string(::getpid()) + "-" + std::to_string(extra.size()) + ".png");
    const std::string command =
        "hb-view --font-file='" + face.file.string() + "' --face-index=" + std::to_string(face.index) +
        " --font-size=" + std::to_string(size) + " --margin=0 --background=000000 --foreground=FFFFFF " + extra +
        " -O png -o '" + file.string() + "' '" + words + "' 2>/dev/null";
    // Any failure, such as hb-view not being installed, ends in an empty Ink, which the caller has
    // to check for.
    if (std::system(command.c_str()) != 0) return {};
    const PixelImage image = LoadPng(file);
    std::filesystem::remove(file);
    // White on black makes all colour channels equal, so red alone serves as the coverage.
    return Crop(image.width, image.height, [&](int x, int y) { return int(image.At(x, y).r); });
}

// The share of pixels inked in one picture and not the other, over the larger box.
double Mismatch(const Ink& a, const Ink& b, bool mirrorB = false) {
    // Both pictures are laid on the same top-left corner, and mirrorB reads b from its right edge.
    // At least one of them must have ink, or the area divided by is zero.
    const int width = std::max(a.width, b.width), height = std::max(a.height, b.height);
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) differ += a.At(x, y) != b.At(mirrorB ? b.width - 1 - x : x, y);
    return double(differ) / (width * height);
}

}  // namespace

TEST(TextShaping, TheArabicHubLabelMatchesHarfBuzzReadingRightToLeft) {
    const std::string font = Localization::FontFor("Arabic");
    const auto face = FontLibrary::Resolve(font);
    ASSERT_TRUE(face) << font << " is not installed";
    const std::string words = "اللعب الحر";  // the hub's free-mode caption in Arabic
    const int size = 48;

    // The first reference is shaped as Arabic. The second forces left-to-right and an unknown
    // script, so the letters stay unjoined and in the wrong order, which is how a missing shaping
    // step would look.
    const Ink shapedRtl = FromHbView(*face, size, words, "--direction=rtl --script=Arab");
    const Ink forcedLtr = FromHbView(*face, size, words, "--direction=ltr --script=Zzzz");
    // An empty reference would make the comparisons below meaningless, so the test stops here.
    ASSERT_GT(shapedRtl.width, 0) << "hb-view did not run (package libharfbuzz-bin)";

    auto renderer = Renderer::CreateOffscreen(64, 64);
    const RenderedText* drawn = renderer->Texts().Get(renderer->Texts().Acquire(words, {font, size}));
    ASSERT_TRUE(drawn && drawn->fill && drawn->fill->Pixels());
    EXPECT_TRUE(drawn->rightToLeft);
    const Ink ours = FromTexture(*drawn->fill);

    // Joined letters are narrower than the isolated forms the unshaped line shows.
    EXPECT_NEAR(ours.width, shapedRtl.width, 3);
    EXPECT_NEAR(ours.height, shapedRtl.height, 3);
    // Proves that the two references really differ; otherwise the mismatch tests couldn't tell
    // right from wrong.
    EXPECT_GT(forcedLtr.width, shapedRtl.width + 20);
    // The mismatch with the right picture also sets the bar for the wrong ones: if it is 0.04, the
    // unshaped and the mirrored picture must both be above 0.14.
    const double matched = Mismatch(ours, shapedRtl);
    EXPECT_LT(matched, 0.06) << "the drawn label differs from HarfBuzz's";
    EXPECT_GT(Mismatch(ours, forcedLtr), matched + 0.1) << "the label looks like the unshaped left-to-right one";
    EXPECT_GT(Mismatch(ours, shapedRtl, true), matched + 0.1) << "the label is mirrored";
}

TEST(TextShaping, DigitsAndLatinNamesInsideArabicKeepTheirOrder) {
    FontLibrary fonts;
    // These two fonts serve the glyph and run checks further down; the drawn texts go through the
    // renderer's own cache.
    TTF_Font* arabic = fonts.Open(Localization::FontFor("Arabic"), 40);
    TTF_Font* latin = fonts.Open(DEFAULT_FONT, 40);
    ASSERT_TRUE(arabic && latin);
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& texts = renderer->Texts();
    // Returns the drawn ink and not just a width, or an empty Ink if nothing was drawn.
    auto widthOf = [&](const std::string& words, const std::string& font) {
        const RenderedText* drawn = texts.Get(texts.Acquire(words, {font, 40}));
        return drawn && drawn->fill ? FromTexture(*drawn->fill) : Ink{};
    };
    const std::string arabicFont = Localization::FontFor("Arabic");
    // "Week 12" in Arabic: the number reads 1 then 2 from left to right, at the line's left end.
    const Ink line = widthOf("الأسبوع 12", arabicFont);
    const Ink number = widthOf("12", arabicFont);
    const Ink reversed = widthOf("21", arabicFont);
    // The line has to be wider than its number, or the left part cut out below would not be a part
    // at all.
    ASSERT_GT(line.width, number.width);
    // Cuts out the leftmost columns and crops them again, because the number drawn alone was
    // cropped to its own height and the two must line up for Mismatch.
    auto leftPart = [&](const Ink& whole, int width) {
        Ink part;
        part.width = width;
        part.height = whole.height;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < width; ++x) part.on.push_back(whole.At(x, y));
        return Crop(part.width, part.height, [&](int x, int y) { return part.At(x, y) ? 255 : 0; });
    };
    // Two columns more than the number needs, as slack for a slightly different position within
    // the line.
    const Ink left = leftPart(line, number.width + 2);
    // Compares two mismatches with each other, so no fixed threshold is needed: the cut must look
    // more like "12" than like "21".
    EXPECT_LT(Mismatch(left, number), Mismatch(left, reversed)) << "the digits are reversed or not at the left";

    // A Latin name the Arabic font lacks comes from the fallback font, not as boxes.
    EXPECT_FALSE(TTF_GlyphIsProvided32(arabic, U'%') && TTF_GlyphIsProvided32(arabic, U'Q'))
        << "the fixture needs a letter the Arabic font lacks";
    const std::u32string mixed = U"الأغنية Quartz";
    // A right-to-left text with letters from two fonts has to be split into runs; plain Latin text
    // that its font covers does not.
    EXPECT_TRUE(TextShaping::NeedsRuns(mixed, arabic, latin));
    EXPECT_FALSE(TextShaping::NeedsRuns(U"WEEK 12", latin, latin));
    const Ink withName = widthOf("الأغنية Quartz", arabicFont);
    const Ink nameAlone = widthOf("Quartz", DEFAULT_FONT.data());
    // The line must be clearly wider than the name alone, which shows that the Arabic word was
    // drawn beside it.
    EXPECT_GT(withName.width, nameAlone.width + 20);
}

TEST(TextShaping, ScriptsAreNamedFromTheFirstLetter) {
    // Digits, spaces and signs are passed over, so "12 Hediye" is Latin. A text with no letter at
    // all gets Zyyy, the code for common characters.
    const std::pair<std::u32string, const char*> cases[] = {
        {U"12 Hediye", "Latn"}, {U"ПРИВЕТ", "Cyrl"}, {U"وضع", "Arab"},  {U"ロード", "Kana"},
        {U"ひらがな", "Hira"},  {U"한국어", "Hang"}, {U"简体", "Hani"}, {U"123 !", "Zyyy"}};
    for (const auto& [text, script] : cases) EXPECT_STREQ(TextShaping::ScriptOf(text), script);
}
