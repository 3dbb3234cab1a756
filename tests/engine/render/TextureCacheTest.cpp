/*
 * Checks when the texture cache rasterises a picture, at what size, and when it lets a raster go.
 * Tests call Get with a drawn size and Present to end the frame; the cache compares requests from
 * frame to frame, so the number of Present calls between two Gets is part of what is tested.
 * Rasterisation counts and held bytes from GetStats show what happened behind the returned
 * textures. Further tests cover background workers, prefetching, scene changes in a running
 * engine, and Sprite sizes and regions.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DrawSceneFixture.h"
#include "DrawTestSupport.h"
#include "base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

TEST(TextureCache, RasterStepsGrowWithTheSize) {
    struct Case {
        float pixels;
        int want;
    };
    // Sizes round up to the next step, and a size already on a step stays: 8 gives 8 and 9 gives
    // 16. The steps widen with the size: 100 goes to 104, a multiple of 8, and 129 to 144, a
    // multiple of 16. Zero still gives 1, and 5000 is held at the limit of 4096.
    const Case cases[] = {{0.0f, 1},     {1.0f, 8},     {7.2f, 8},     {8.0f, 8},     {9.0f, 16},
                          {100.0f, 104}, {128.0f, 128}, {129.0f, 144}, {720.0f, 768}, {5000.0f, 4096}};
    for (auto [pixels, want] : cases) EXPECT_EQ(TextureCache::RasterStep(pixels), want) << pixels;
}

TEST(TextureCache, SvgIsRasterisedAtTheDrawnSizeAndInStepsWhileItsSizeChanges) {
    TemporaryAssets assets("cache-svg");
    assets.Write("wide.svg", SolidSvg(200, 100, "#ff7a3d"));
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& cache = renderer->Textures();

    // Drawn for the first time, or at the size of the frame before: the whole drawn size.
    const Texture* large = cache.Get("wide.svg", 200.3f, 100.1f);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->Width(), 200);
    EXPECT_EQ(large->Height(), 100);
    renderer->Present();
    // The same pointer shows that the raster was reused and not made again.
    EXPECT_EQ(cache.Get("wide.svg", 200, 100), large);
    renderer->Present();
    // Growing or shrinking from frame to frame: sizes rounded up to a step, each made once.
    const Texture* moving = cache.Get("wide.svg", 185, 92.5f);
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->Width(), 192);  // 185 rounded up to its step of 16
    renderer->Present();
    EXPECT_EQ(cache.Get("wide.svg", 190, 95), moving) << "a size within the same step reuses the raster";
    renderer->Present();
    // The second frame in a row at 190, so the size no longer counts as changing and the exact
    // raster replaces the one of 192.
    const Texture* resting = cache.Get("wide.svg", 190, 95);
    ASSERT_NE(resting, nullptr);
    EXPECT_EQ(resting->Width(), 190) << "held still, it gets its own size again";
    // The rasters of 200, 192 and 190; the other two calls were served from what was there.
    EXPECT_EQ(cache.GetStats().rasterisations, 3);

    // A large picture pulsing now and then keeps its stepped raster until it settles.
    renderer->Present();
    // Two presents without a Get in between leave a frame in which the picture wasn't drawn, so
    // the next request counts as a first showing and gets its exact size.
    renderer->Present();
    ASSERT_EQ(cache.Get("wide.svg", 600, 300)->Width(), 600) << "shown again: its own size";
    // The size holds at 610 from the first of these frames, yet the raster stays at the step of
    // 640: a picture this large has to rest longer than the small one above before it is made
    // anew.
    for (int frame = 0; frame < 3; ++frame) {
        renderer->Present();
        EXPECT_EQ(cache.Get("wide.svg", 610, 305)->Width(), 640) << "frame " << frame;
    }
    // Together with the three frames above this makes SETTLE_FRAMES frames at 610, so the request
    // after the loop is the first that may get the exact size.
    for (int frame = 0; frame < TextureCache::SETTLE_FRAMES - 3; ++frame) {
        renderer->Present();
        cache.Get("wide.svg", 610, 305);
    }
    renderer->Present();
    EXPECT_EQ(cache.Get("wide.svg", 610, 305)->Width(), 610) << "settled";

    // A stretched drawing rasterises for the larger of the two scales, so it stays sharp.
    renderer->Present();
    renderer->Present();  // not drawn in the frame before: a picture shown again
    // From a natural 200x100 the scales are 50 / 200 = 0.25 and 200 / 100 = 2. The larger one
    // gives a raster of 400x200, which is then squeezed in width when drawn.
    const Texture* tall = cache.Get("wide.svg", 50, 200);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->Width(), 400);
    EXPECT_EQ(cache.NaturalSize("wide.svg"), (Vec2{200, 100}));
}

TEST(TextureCache, MissingAndBrokenPicturesAreLoggedOnceAndDrawNothing) {
    TemporaryAssets assets("cache-missing");
    assets.Write("broken.svg", "this is not an svg");
    auto renderer = Renderer::CreateOffscreen(64, 64);
    int errors = 0;
    // Counts errors only, so other messages logged meanwhile don't disturb the result. The
    // listener holds errors by reference and is removed before the test ends.
    const int listener = AddLogListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(renderer->Textures().Get("missing.svg", 10, 10), nullptr);
        EXPECT_EQ(renderer->Textures().Get("broken.svg", 10, 10), nullptr);
        // A path that leads out of the asset folder is refused like a missing file.
        EXPECT_EQ(renderer->Textures().Get("../outside.png", 10, 10), nullptr);
        renderer->Present();
    }
    RemoveLogListener(listener);
    // Nine lookups in three frames, but three errors: a failed path is remembered and not tried
    // and reported again.
    EXPECT_EQ(errors, 3) << "one error per bad path, not one per frame";
    EXPECT_EQ(renderer->Textures().NaturalSize("missing.svg"), (Vec2{}));
}

TEST(TextureCache, OverBudgetForgetsRastersThatAreNoLongerDrawn) {
    TemporaryAssets assets("cache-budget");
    assets.Write("a.svg", SolidSvg(100, 100, "#3dc7ff"));
    assets.Write("b.svg", SolidSvg(100, 100, "#7ae04a"));
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& cache = renderer->Textures();
    // A raster of 100x100 takes 40,000 bytes of these 43,264, so the second picture puts the cache
    // over its budget.
    cache.SetBudgetBytes(4 * 104 * 104);  // room for one 104x104 raster
    cache.Get("a.svg", 100, 100);
    renderer->Present();
    // Several frames, so that a.svg is no longer among the pictures just drawn; going over budget
    // costs idle rasters, not the one in use.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_NE(cache.Get("b.svg", 100, 100), nullptr);
        renderer->Present();
    }
    EXPECT_EQ(cache.GetStats().textures, 1) << "the idle raster of a.svg went";
    EXPECT_NE(cache.Get("a.svg", 100, 100), nullptr) << "and comes back when drawn again";
}

TEST(Sprite, LoadReadsTheNaturalSizeOfSvgAndPng) {
    TemporaryAssets assets("sprite-load");
    assets.Write("sized.svg", SolidSvg(120, 80, "#ff4d8d"));
    // This picture has no width or height attribute, so its natural size has to come from the
    // viewBox, 64x32.
    assets.Write("boxed.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"><rect width="64" height="32"/></svg>)");
    // Save a 3x5 PNG through the renderer's own writer.
    auto renderer = Renderer::CreateOffscreen(3, 5);
    renderer->Clear(Color::White());
    ASSERT_TRUE(renderer->SavePng(assets.Root() / "tiny.png"));

    struct Case {
        const char* path;
        Vec2 size;
    };
    const Case cases[] = {{"sized.svg", {120, 80}}, {"boxed.svg", {64, 32}}, {"tiny.png", {3, 5}}};
    for (const auto& [path, size] : cases) {
        auto sprite = Sprite::Load(path);
        ASSERT_TRUE(sprite.has_value()) << path;
        EXPECT_EQ(sprite->Size(), size) << path;
        EXPECT_TRUE(sprite->IsValid());
    }
    EXPECT_FALSE(Sprite::Load("absent.svg").has_value());
    // Takes an offset and a size in the picture's own units, not two corners: u runs from 30 / 120
    // = 0.25 to (30 + 60) / 120 = 0.75, and v from 20 / 80 = 0.25 to (20 + 40) / 80 = 0.75.
    auto region = Sprite::Load("sized.svg")->Region({30, 20}, {60, 40});
    const UvRect uv = region.Uv();
    EXPECT_FLOAT_EQ(uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(uv.v0, 0.25f);
    EXPECT_FLOAT_EQ(uv.u1, 0.75f);
    EXPECT_FLOAT_EQ(uv.v1, 0.75f);
}

TEST(TextureCache, WithWorkersLargeRastersAreMadeInTheBackgroundWithTheSamePixels) {
    TemporaryAssets assets("cache-background");
    assets.Write("big.svg", SolidSvg(400, 200, "#2a6fdb"));
    assets.Write("small.svg", SolidSvg(20, 20, "#ff7a3d"));
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& cache = renderer->Textures();
    // From here on Get may return null for a picture that is perfectly good but not ready yet, so
    // null no longer means a broken file.
    cache.SetBackgroundRasterising(true);

    // The first time: nothing to draw yet, and the frame is told it lacks a picture.
    EXPECT_EQ(cache.Get("big.svg", 800, 400), nullptr);
    // The mark tells that a picture was wanted and not there. Reading it also clears it, so it can
    // be asked once per frame.
    EXPECT_TRUE(cache.TakeMissedPicture());
    EXPECT_FALSE(cache.TakeMissedPicture()) << "taking the mark clears it";
    EXPECT_EQ(cache.Get("big.svg", 800, 400), nullptr);
    // The second request finds the first still under way and joins it, but sets the missed mark
    // again.
    EXPECT_EQ(cache.RastersInProgress(), 1) << "asked for twice, made once";
    EXPECT_TRUE(cache.TakeMissedPicture()) << "still missing";
    // A small picture costs too little to wait for.
    ASSERT_NE(cache.Get("small.svg", 40, 40), nullptr);
    EXPECT_FALSE(cache.TakeMissedPicture());

    // Waits for the workers and takes in their results, so the outcome below doesn't depend on
    // timing.
    cache.FinishRasters();
    EXPECT_EQ(cache.RastersInProgress(), 0);
    const Texture* made = cache.Get("big.svg", 800, 400);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Width(), 800);
    EXPECT_TRUE(made->Opaque());

    // The same pixels as a raster made at once.
    auto reference = Renderer::CreateOffscreen(64, 64);
    const Texture* direct = reference->Textures().Get("big.svg", 800, 400);
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(direct->Height(), made->Height());
    ASSERT_NE(made->Pixels(), nullptr);
    // Samples a grid of points, as comparing all 320,000 pixels one by one would add little for a
    // plain picture. Each texture is indexed with its own pitch, since the two may pad their rows
    // differently.
    for (int y = 0; y < made->Height(); y += 37) {
        for (int x = 0; x < made->Width(); x += 41) {
            ASSERT_EQ(made->Pixels()[y * made->PixelPitch() + x], direct->Pixels()[y * direct->PixelPitch() + x])
                << x << "," << y;
        }
    }

    // Another size: the one made stands in until its own is ready, so nothing is missing.
    EXPECT_EQ(cache.Get("big.svg", 300, 150), made);
    EXPECT_FALSE(cache.TakeMissedPicture());
    cache.FinishRasters();
    // With the raster of 300 finished, the one of 800 no longer stands in for it.
    const Texture* resized = cache.Get("big.svg", 300, 150);
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized->Width(), 300);
}

TEST(TextureCache, PrefetchingAsksForMissingRastersWithoutDrawingThem) {
    TemporaryAssets assets("cache-prefetch");
    assets.Write("small.svg", SolidSvg(20, 20, "#ff7a3d"));
    assets.Write("broken.svg", "not a picture");
    // Runs the same steps with and without workers; after FinishRasters both must end in the same
    // state.
    for (bool workers : {false, true}) {
        auto renderer = Renderer::CreateOffscreen(64, 64);
        auto& cache = renderer->Textures();
        cache.SetBackgroundRasterising(workers);
        // While this is on, Get serves to have rasters made ahead of time, and its result isn't
        // meant to be drawn.
        cache.SetPrefetching(true);
        // With workers even a small raster is left to them; without, it is made at once.
        const Texture* asked = cache.Get("small.svg", 40, 40);
        if (workers) {
            EXPECT_EQ(asked, nullptr);
        }
        EXPECT_EQ(cache.Get("broken.svg", 40, 40), nullptr);
        // Has to come before the count is read, or with workers the raster might still be in
        // progress.
        cache.FinishRasters();
        cache.SetPrefetching(false);
        const long long made = cache.GetStats().rasterisations;
        // Only small.svg counts; the broken picture adds no rasterisation.
        EXPECT_EQ(made, 1);
        EXPECT_NE(cache.Get("small.svg", 40, 40), nullptr) << "workers " << workers;
        // The count hasn't moved, so the real drawing used the prefetched raster.
        EXPECT_EQ(cache.GetStats().rasterisations, made) << "ready when the scene draws it";
    }
}

// What is held follows what is drawn: rasters idle for IDLE_FRAMES frames go, and a new
// scene's first frame starts without the previous scene's pictures and texts.
TEST(TextureCache, IdleRastersAndThoseOfTheSceneThatWentAreLetGo) {
    TemporaryAssets assets("cache-scenes");
    assets.Write("kept.svg", SolidSvg(100, 100, "#3dc7ff"));
    assets.Write("idle.svg", SolidSvg(100, 100, "#7ae04a"));
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& cache = renderer->Textures();
    cache.Get("idle.svg", 100, 100);
    // Runs IDLE_FRAMES + 65 frames. Only kept.svg is asked for in them, so idle.svg, fetched once
    // before the loop, stays unused for longer than the limit.
    for (std::uint64_t frame = 0; frame <= TextureCache::IDLE_FRAMES + 64; ++frame) {
        cache.Get("kept.svg", 100, 100);
        renderer->Present();
    }
    EXPECT_EQ(cache.GetStats().textures, 1) << "the raster not drawn for a while went";
    // Four bytes per pixel, so 40,000 for the one raster of 100x100.
    EXPECT_EQ(cache.GetStats().bytes, 4 * 100 * 100);

    // Asked for after the last frame (a picture readied for the coming scene) it stays.
    cache.Get("idle.svg", 50, 50);
    // Keeps what was asked for since the last Present. The raster of kept.svg was last used before
    // it and goes, which leaves 4 * 50 * 50 = 10,000 bytes.
    renderer->StartScene();
    EXPECT_EQ(cache.GetStats().textures, 1) << "only the raster asked for since the last frame is kept";
    EXPECT_EQ(cache.GetStats().bytes, 4 * 50 * 50);
    EXPECT_NE(cache.Get("kept.svg", 100, 100), nullptr) << "a picture let go loads again when drawn";
}

class SceneChangeDrawing : public DrawSceneFixture {};

TEST_F(SceneChangeDrawing, TheFirstFrameOfANewSceneHoldsOnlyWhatItDraws) {
    TemporaryAssets assets("cache-scene-change");
    assets.Write("first.svg", SolidSvg(200, 200, "#ff7a3d"));
    assets.Write("second.svg", SolidSvg(100, 100, "#3dc7ff"));
    // The inner lambda runs after buildWith has returned, so it copies the two pointers; capturing
    // the parameters by reference would leave it dangling. The texts pointed to must outlive it,
    // which string literals do.
    auto buildWith = [](const char* picture, const char* words) {
        return [=](Scene& scene) {
            GameObject& canvas = MakeCanvas(scene);
            MakeRect(canvas, "picture", {0, 0}, {200, 200}).AddComponent<Image>().SetSprite(picture);
            MakeRect(canvas, "words", {0, 300}, {400, 80}).AddComponent<Text>().SetText(words);
        };
    };
    Build(buildWith("first.svg", "FIRST"));
    DrawAndRead();
    DrawAndRead();
    Renderer& renderer = display_->GetRenderer();
    // A known starting point: one picture and one text, so an old entry left behind after the
    // change would make the counts below 2.
    ASSERT_EQ(renderer.Textures().GetStats().textures, 1);
    ASSERT_EQ(renderer.Texts().GetStats().entries, 1);

    engine_.Scenes().RegisterScene(1, "Next", buildWith("second.svg", "SECOND"));
    engine_.Scenes().LoadScene(1);
    // The load is followed by an engine frame before anything is drawn, so the next DrawAndRead
    // shows the new scene for the first time.
    engine_.RunFrame();
    const PixelImage frame = DrawAndRead();
    EXPECT_EQ(renderer.Textures().GetStats().textures, 1) << "the first scene's picture went";
    // The picture is 100x100 by itself but fills a 200x200 rectangle, so its raster takes 160,000
    // bytes.
    EXPECT_EQ(renderer.Textures().GetStats().bytes, 4 * 200 * 200);
    EXPECT_EQ(renderer.Texts().GetStats().entries, 1) << "and so did its text";
    EXPECT_EQ(PixelAtCanvas(frame, {0, 0}), (Rgba{0x3d, 0xc7, 0xff, 255})) << "the new scene draws as usual";
}

// A large picture growing frame by frame (a scale animation) holds only its latest sizes; a
// small one pulsing between two sizes keeps both and is rasterised only twice.
TEST(TextureCache, ASizeAnimationHoldsOnlyItsLatestLargeRasters) {
    TemporaryAssets assets("cache-sizes");
    assets.Write("grade.svg", SolidSvg(100, 100, "#ff4d8d"));
    assets.Write("icon.svg", SolidSvg(20, 20, "#3dc7ff"));
    auto renderer = Renderer::CreateOffscreen(64, 64);
    auto& cache = renderer->Textures();
    long long mostHeld = 0;
    // A set, because neighbouring sizes can round up to the same step and then share one raster.
    std::set<int> gradeSizes;
    for (int size = 300; size <= 900; size += 50) {
        gradeSizes.insert(TextureCache::RasterStep(static_cast<float>(size)));
        const Texture* grade = cache.Get("grade.svg", static_cast<float>(size), static_cast<float>(size));
        ASSERT_NE(grade, nullptr);
        // Alternates between 40 and 48 wide at a height of 40. The larger scale decides, 48 / 20 =
        // 2.4 against 40 / 20 = 2, so the second raster is 48x48.
        cache.Get("icon.svg", size % 100 == 0 ? 40.0f : 48.0f, 40.0f);
        renderer->Present();
        // The peak is taken after each frame, since the total at the end wouldn't show rasters
        // that piled up on the way and were dropped later.
        mostHeld = std::max(mostHeld, cache.GetStats().bytes);
    }
    // 960 and 896 are the steps for the last two sizes drawn, 900 and 850. The limit below adds
    // the allowance for stale sizes and room for both icon rasters.
    const long long largest = 4LL * 960 * 960, before = 4LL * 896 * 896;
    EXPECT_LE(mostHeld, largest + before + TextureCache::STALE_SIZES_BYTES + 2 * 4 * 48 * 48)
        << gradeSizes.size() << " sizes drawn, only the latest few held";
    EXPECT_EQ(cache.GetStats().rasterisations, static_cast<long long>(gradeSizes.size()) + 2)
        << "the icon's two sizes were each made once";
}
