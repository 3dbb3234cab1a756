/*
 * Draws small scenes with a Renderer and checks the pixels read back, covering placement, texture
 * mapping, blending, meshes, clipping, draw counts and PNG files. Most tests follow one path:
 * create an offscreen renderer, clear it, draw, then compare single pixels or the bounding box of
 * a colour. Pictures come from SVG files written to a temporary asset folder and fetched through
 * the renderer's own texture cache, so a file must be written before it is asked for. The last
 * test runs one scene through a window's renderer and an offscreen one and compares the two
 * frames.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "DrawTestSupport.h"
#include "engine/render/Window.h"

#include <SDL_hints.h>

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

// Pure channel values, so a blended or smoothed pixel can be told from an untouched one by exact
// comparison.
const Rgba BLACK{0, 0, 0, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

// The unit square scaled to w x h and moved to (x, y): an axis-aligned rectangle in pixels.
Matrix2D RectMatrix(float x, float y, float w, float h) { return {w, 0, 0, h, x, y}; }

// A 2x2 texture of four colours: red, green on top; blue, white below.
std::string QuadrantsSvg() {
    // Quadrants of 20x20 in a 40x40 picture: rastered at 40x40 the colour borders fall exactly
    // between pixels, so the raster itself holds no mixed colours.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
           R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/><rect x="20" y="0" width="20" height="20" fill="#00ff00"/>)"
           R"(<rect x="0" y="20" width="20" height="20" fill="#0000ff"/><rect x="20" y="20" width="20" height="20" fill="#ffffff"/>)"
           R"(</svg>)";
}

}  // namespace

TEST(Renderer, OffscreenFrameIsTheReferenceSizeAndClears) {
    auto renderer = Renderer::CreateOffscreen();
    // An ASSERT, because the lines below dereference the renderer.
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->OutputSize(), (Vec2{720, 1280}));
    EXPECT_TRUE(renderer->IsOffscreen());
    renderer->Clear(Color::FromHex(0x221b45));
    const auto frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 1280);
    // The first and the last pixel, (0, 0) and (719, 1279), show that the clear reaches the whole
    // frame.
    EXPECT_EQ(frame.At(0, 0), (Rgba{0x22, 0x1b, 0x45, 255}));
    EXPECT_EQ(frame.At(719, 1279), (Rgba{0x22, 0x1b, 0x45, 255}));
}

TEST(Renderer, QuadLandsWhereItsMatrixPutsIt) {
    auto renderer = Renderer::CreateOffscreen(200, 200);
    renderer->Clear(Color::Black());
    renderer->DrawQuad(nullptr, {}, RectMatrix(30, 50, 40, 20), Color{1, 0, 0, 1});
    // The box's edges are inclusive pixel positions: 40 columns from x = 30 end at 30 + 40 - 1 =
    // 69, and 20 rows from y = 50 end at 50 + 20 - 1 = 69.
    const auto box = BoxOf(renderer->ReadPixels(), RED);
    EXPECT_EQ(box.minX, 30);
    EXPECT_EQ(box.minY, 50);
    EXPECT_EQ(box.maxX, 69);
    EXPECT_EQ(box.maxY, 69);
}

// The count of a frame survives its present, so whoever drew it can read it afterwards.
TEST(Renderer, TheLastFramesDrawCallsAreKeptPastItsPresent) {
    auto renderer = Renderer::CreateOffscreen(100, 100);
    // The second frame draws less than the first, so a count carried over would show as 4 and a
    // stale maximum as 3, where 1 is expected.
    for (int frame : {3, 1}) {
        for (int i = 0; i < frame; ++i)
            renderer->DrawQuad(nullptr, {}, RectMatrix(10.0f * i, 0, 5, 5), Color{1, 0, 0, 1});
        // Read before Present, which moves the running count to LastFrameDrawCalls and starts
        // again from zero.
        EXPECT_EQ(renderer->DrawCalls(), static_cast<std::uint64_t>(frame));
        renderer->Present();
        EXPECT_EQ(renderer->LastFrameDrawCalls(), static_cast<std::uint64_t>(frame));
        EXPECT_EQ(renderer->DrawCalls(), 0u) << "the next frame counts from zero";
    }
}

TEST(Renderer, TextureRegionsFlipsAndRotationsMapTheRightCorners) {
    TemporaryAssets assets("renderer-quadrants");
    assets.Write("quadrants.svg", QuadrantsSvg());
    auto renderer = Renderer::CreateOffscreen(200, 200);
    // Asked for at 40x40, the picture's own size; the quads below enlarge it to 80x80, which keeps
    // the sample points well away from the colour borders.
    const Texture* texture = renderer->Textures().Get("quadrants.svg", 40, 40);
    ASSERT_NE(texture, nullptr);

    // The expected colours are named by their place on screen, not in the picture. The quad covers
    // 50 to 130 on both axes in each case, so (60, 60), (120, 60) and (60, 120) lie 10 pixels
    // inside three of its corners, and (20, 20) lies outside it.
    struct Case {
        const char* what;
        UvRect uv;
        Matrix2D matrix;
        Rgba topLeft, topRight, bottomLeft;
    };
    // Flips are made by swapping the ends of the UV range: with u running from 1 to 0 the left
    // edge shows the picture's right side. In the turned case the matrix sends unit (0, 0) to
    // (130, 50), (0, 1) to (50, 50) and (1, 1) to (50, 130), so the screen's top-left shows the
    // picture's bottom-left, blue, its top-right shows red and its bottom-left white.
    const Case cases[] = {
        {"plain", {0, 0, 1, 1}, RectMatrix(50, 50, 80, 80), RED, GREEN, BLUE},
        {"flipped across", {1, 0, 0, 1}, RectMatrix(50, 50, 80, 80), GREEN, RED, Rgba{255, 255, 255, 255}},
        {"flipped down", {0, 1, 1, 0}, RectMatrix(50, 50, 80, 80), BLUE, Rgba{255, 255, 255, 255}, RED},
        // A quarter turn clockwise on screen: unit x runs down, unit y runs left.
        {"turned", {0, 0, 1, 1}, Matrix2D{0, 80, -80, 0, 130, 50}, BLUE, RED, Rgba{255, 255, 255, 255}},
        // The top-left quarter of the picture stretched over the whole quad.
        {"region", {0, 0, 0.5f, 0.5f}, RectMatrix(50, 50, 80, 80), RED, RED, RED},
    };
    for (const auto& c : cases) {
        // The frame is shared by all the cases, so it is cleared to keep the previous quad from
        // passing for this one.
        renderer->Clear(Color::Black());
        renderer->DrawQuad(texture, c.uv, c.matrix, Color::White());
        const auto frame = renderer->ReadPixels();
        EXPECT_TRUE(Near(frame.At(60, 60), c.topLeft)) << c.what << " top-left " << Describe(frame.At(60, 60));
        EXPECT_TRUE(Near(frame.At(120, 60), c.topRight)) << c.what << " top-right " << Describe(frame.At(120, 60));
        EXPECT_TRUE(Near(frame.At(60, 120), c.bottomLeft)) << c.what << " bottom-left " << Describe(frame.At(60, 120));
        EXPECT_TRUE(Near(frame.At(20, 20), BLACK)) << c.what << " outside";
    }
}

// A picture drawn within a pixel of its raster's size is copied onto whole pixels: its four
// colours meet in hard edges, with no smoothed (blended) pixel between them; one drawn half as
// large again is scaled, and smoothed.
TEST(Renderer, APictureDrawnAtItsOwnSizeIsCopiedPixelForPixel) {
    TemporaryAssets assets("renderer-snap");
    assets.Write("quadrants.svg", QuadrantsSvg());
    auto renderer = Renderer::CreateOffscreen(200, 200);
    const Texture* texture = renderer->Textures().Get("quadrants.svg", 40, 40);
    ASSERT_NE(texture, nullptr);
    // The snapping below depends on the raster being 40 pixels wide, so the test stops here if the
    // cache chose another size.
    ASSERT_EQ(texture->Width(), 40);
    const std::vector<Rgba> pure = {BLACK, RED, GREEN, BLUE, Rgba{255, 255, 255, 255}};
    // Counts the pixels that equal none of the five colours. The tolerance is 0, so even a
    // slightly mixed pixel counts.
    auto blendedPixels = [&](const PixelImage& frame) {
        int blended = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const Rgba p = frame.At(x, y);
                blended += std::none_of(pure.begin(), pure.end(), [&](Rgba c) { return Near(p, c, 0); });
            }
        }
        return blended;
    };
    renderer->Clear(Color::Black());
    // Position and size are both off the pixel grid, but 40.6 and 39.5 are each less than a pixel
    // from the raster's 40, so the picture is copied and not scaled.
    renderer->DrawQuad(texture, {0, 0, 1, 1}, RectMatrix(30.4f, 50.3f, 40.6f, 39.5f), Color::White());
    const PixelImage copied = renderer->ReadPixels();
    EXPECT_EQ(blendedPixels(copied), 0);
    const Box red = BoxOf(copied, RED, 0);
    EXPECT_EQ(red.maxX - red.minX + 1, 20) << "each quadrant keeps its 20 pixels";
    EXPECT_EQ(red.maxY - red.minY + 1, 20);
    // Centring 40 pixels in a width of 40.6 leaves 0.3 on either side, so the left edge is
    // expected within a pixel of 30.7.
    EXPECT_NEAR(red.minX, 30.4f + 0.3f, 1.0f) << "and the picture stays where it was put, to a pixel";
    EXPECT_NEAR(red.minY, 50.3f, 1.0f);

    renderer->Clear(Color::Black());
    // The same corner, but 60 pixels for a raster of 40 is one and a half times its size, too far
    // off for a plain copy.
    renderer->DrawQuad(texture, {0, 0, 1, 1}, RectMatrix(30.4f, 50.3f, 60.0f, 60.0f), Color::White());
    EXPECT_GT(blendedPixels(renderer->ReadPixels()), 0) << "a scaled picture is still smoothed";
}

TEST(Renderer, TintMultipliesAndAlphaBlendsOverTheFrame) {
    auto renderer = Renderer::CreateOffscreen(100, 100);
    renderer->Clear(Color{0, 0, 1, 1});
    // With no texture the quad is filled with its colour. Half-transparent red over opaque blue
    // gives 255 * 0.5 = 127.5 in both channels, hence 128 and 127 below with a tolerance of 3 for
    // rounding.
    renderer->DrawQuad(nullptr, {}, RectMatrix(0, 0, 50, 100), Color{1, 0, 0, 0.5f});
    renderer->DrawQuad(nullptr, {}, RectMatrix(50, 0, 50, 100), Color{1, 0, 0, 0.0f});
    const auto frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame.At(25, 50), Rgba{128, 0, 127, 255}, 3)) << Describe(frame.At(25, 50));
    EXPECT_EQ(frame.At(75, 50), (Rgba{0, 0, 255, 255})) << "a fully transparent quad leaves the frame alone";
}

TEST(Renderer, TrianglesDrawAMeshAndRejectBadIndices) {
    auto renderer = Renderer::CreateOffscreen(100, 100);
    renderer->Clear(Color::Black());
    const Color green{0, 1, 0, 1};
    // The right angle is at (10, 10) and the long side runs along x + y = 100. So (20, 20), with a
    // sum of 40, is inside, and (80, 80), with 160, is outside though still within the mesh's
    // bounding box.
    const RenderVertex triangle[3] = {{{10, 10}, green, {}}, {{90, 10}, green, {}}, {{10, 90}, green, {}}};
    const int indices[3] = {0, 1, 2};
    renderer->DrawTriangles(nullptr, triangle, indices);
    const auto frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame.At(20, 20), GREEN));
    EXPECT_TRUE(Near(frame.At(80, 80), BLACK)) << "beyond the diagonal";

    // Index 7 points past the three vertices. The first two indices are valid, and still nothing
    // of the mesh may be drawn.
    const int bad[3] = {0, 1, 7};
    // Without this clear the green of the valid mesh would still be in the frame at the point
    // checked.
    renderer->Clear(Color::Black());
    renderer->DrawTriangles(nullptr, triangle, bad);
    EXPECT_TRUE(Near(renderer->ReadPixels().At(20, 20), BLACK)) << "a mesh with a stray index is not drawn";
}

TEST(Renderer, ClipKeepsDrawingInsideTheFrameRectangle) {
    auto renderer = Renderer::CreateOffscreen(100, 100);
    renderer->Clear(Color::Black());
    // The rectangle is x, y, width, height in frame pixels: 60 columns from 20 are 20 to 79. The
    // quad covers the whole frame, so the red box's limits can come from the clip alone.
    renderer->SetClip(PixelRect{20, 0, 60, 100});
    renderer->DrawQuad(nullptr, {}, RectMatrix(0, 0, 100, 100), Color{1, 0, 0, 1});
    // The clip stays in force until it is lifted with nullopt.
    renderer->SetClip(std::nullopt);
    const auto box = BoxOf(renderer->ReadPixels(), RED);
    EXPECT_EQ(box.minX, 20);
    EXPECT_EQ(box.maxX, 79);
}

TEST(Renderer, PngRoundTripKeepsThePixelsAndIsTheSameEveryTime) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    auto dir =
        std::filesystem::temp_directory_path() / ("beatclash-draw-png-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir);
    // Builds a new renderer on each call, so two calls share no state and equal output means that
    // drawing and encoding are repeatable. The quad is turned, which brings slanted edges into the
    // comparison.
    auto draw = [](const std::filesystem::path& file) {
        auto renderer = Renderer::CreateOffscreen(64, 48);
        renderer->Clear(Color::FromHex(0x3b2a6b));
        renderer->DrawQuad(nullptr, {}, Matrix2D{20, 10, -10, 20, 30, 5}, Color::FromHex(0xffd23d));
        EXPECT_TRUE(renderer->SavePng(file));
        return renderer->ReadPixels();
    };
    const auto first = draw(dir / "a.png");
    const auto second = draw(dir / "b.png");
    const auto loaded = LoadPng(dir / "a.png");
    ASSERT_EQ(loaded.width, 64);
    ASSERT_EQ(loaded.height, 48);
    // The frame read from memory is the reference for the decoded file, so a channel swap or a
    // loss in writing or loading would show here.
    EXPECT_EQ(loaded.rgba, first.rgba);
    EXPECT_EQ(second.rgba, first.rgba);
    auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(dir / "a.png"), bytes(dir / "b.png")) << "the same frame writes the same file";
    // Failure is reported by the return value: here for a folder that doesn't exist, and below for
    // an image without pixels.
    EXPECT_FALSE(SavePng(first, dir / "no-such-folder" / "c.png"));
    EXPECT_FALSE(SavePng(PixelImage{}, dir / "empty.png"));
    std::filesystem::remove_all(dir);
}

// SDL's software renderer in a window draws quads with the same rasteriser as the offscreen
// frame, from the one copy of each picture it keeps: the same scene gives the same pixels.
// Meshes still go through SDL, which gets its own texture of the picture when one is drawn.
TEST(Renderer, AWindowsSoftwareRendererDrawsAsTheOffscreenOne) {
    TemporaryAssets assets("renderer-windowed");
    assets.Write("quadrants.svg", QuadrantsSvg());
    // SDL consults this hint while it creates a renderer, so it has to be set before
    // CreateForWindow. It holds for the whole process, not just for this window.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto window = Window::Open("renderer test", 320);
    ASSERT_NE(window, nullptr);
    // Declared after the window, so it is destroyed before the window it draws into.
    auto windowed = Renderer::CreateForWindow(*window, false);
    ASSERT_NE(windowed, nullptr);
    ASSERT_FALSE(windowed->IsOffscreen());
    // The offscreen frame takes the window's actual output size, since the comparison below goes
    // pixel by pixel and needs equal dimensions.
    const Vec2 size = windowed->OutputSize();
    auto offscreen = Renderer::CreateOffscreen(static_cast<int>(size.x), static_cast<int>(size.y));
    const Color white = Color::White();
    // The three vertices take the picture's top-left, top-right and bottom-left corners, so near
    // (100, 200) the mesh shows the red quadrant.
    const RenderVertex triangle[3] = {
        {{100, 200}, white, {0, 0}}, {{170, 200}, white, {1, 0}}, {{100, 300}, white, {0, 1}}};
    const int indices[3] = {0, 1, 2};
    std::vector<PixelImage> frames;
    // Each renderer has a texture cache of its own, so the picture is fetched again inside the
    // loop; a texture from one must not be used with the other.
    for (Renderer* renderer : {windowed.get(), offscreen.get()}) {
        renderer->Clear(Color::FromHex(0x221b45));
        const Texture* picture = renderer->Textures().Get("quadrants.svg", 70, 70);
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->Pixels(), nullptr) << "the picture's pixels are kept for the rasteriser";
        renderer->DrawQuad(picture, {}, RectMatrix(10.3f, 12.6f, 70, 70), Color::White());             // scaled
        renderer->DrawQuad(picture, {}, RectMatrix(96, 10, 40, 40), Color{1, 1, 1, 0.5f});             // faded
        renderer->DrawQuad(picture, {}, Matrix2D{30, 20, -20, 30, 60, 100}, Color{1, 0.5f, 0.5f, 1});  // turned
        // Starts 30 pixels left of the frame, so both renderers also have to agree on where in the
        // picture the visible part begins.
        renderer->DrawQuad(picture, {}, RectMatrix(-30, 150, 300, 40), Color::White());                // past the edges
        renderer->DrawTriangles(picture, triangle, indices);
        frames.push_back(renderer->ReadPixels());
    }
    ASSERT_EQ(frames[0].width, frames[1].width);
    ASSERT_EQ(frames[0].height, frames[1].height);
    int differing = 0;
    for (int y = 0; y < frames[0].height; ++y) {
        // Compared without tolerance: one channel off by one makes the pixel count as differing.
        for (int x = 0; x < frames[0].width; ++x) differing += !(frames[0].At(x, y) == frames[1].At(x, y));
    }
    EXPECT_EQ(differing, 0) << "pixels that differ between the window and the offscreen frame";
    // Two equally blank frames would also agree, so these two points prove that the quad and the
    // mesh were really drawn. The mesh point (110, 205) maps to about u = 0.14, v = 0.05, inside
    // the red quadrant.
    EXPECT_TRUE(Near(frames[0].At(12, 14), RED)) << "the scaled picture's top-left quadrant";
    EXPECT_TRUE(Near(frames[0].At(110, 205), RED)) << "the mesh drew its picture";
}
