// One headless 720x1280 frame of a busy scene: 2,000 world sprites (moved, turned, scaled and
// flipped) through a camera and 200 interface texts over them. Pictures and texts are
// warmed up first, so the figure is a steady frame's cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/display/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AssetRoots.h"

using namespace Beatclash::Platform;

namespace {

constexpr int SPRITES = 2000;
constexpr int TEXTS = 200;

// Four arrow pictures in the lane colours, written to a scratch asset folder.
std::filesystem::path WriteArrows() {
    // The process id in the folder name keeps two runs going at the same time from overwriting or
    // deleting each other's pictures.
    auto root = std::filesystem::temp_directory_path() / ("beatclash-draw-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const char* colours[4] = {"#ff7a3d", "#3dc7ff", "#7ae04a", "#ff4d8d"};
    for (int lane = 0; lane < 4; ++lane) {
        // The stream is a temporary, so each file is flushed and closed at the end of its
        // statement, before anything can load it.
        std::ofstream(root / ("arrow" + std::to_string(lane) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
               "<polygon points=\"32,4 60,32 44,32 44,60 20,60 20,32 4,32\" fill=\""
            << colours[lane] << "\" stroke=\"#1d1a2e\" stroke-width=\"3\" stroke-linejoin=\"round\"/></svg>";
    }
    return root;
}

// Owns the engine, the display and the built scene. The display is declared after the engine it
// draws, so it is destroyed first. The scene builder captures `this`, so the object has to stay
// where it was constructed.
struct BusyScene {
    Engine engine{EngineConfig{}};
    std::unique_ptr<Display> display = Display::Create(engine, {.headless = true});
    std::vector<Text*> texts;

    explicit BusyScene(const std::filesystem::path& assets) {
        // The roots have to be in place before the builder names its pictures and the warm-up
        // draws them.
        SetAssetRoots({assets});
        engine.Scenes().RegisterScene(0, "Bench", [this](Scene& scene) {
            scene.CreateObject("mainCamera").AddComponent<Camera>();
            // A fixed seed gives the same layout on each run, so timings can be compared between
            // runs and between the two benchmarks.
            Random random(7);
            for (int i = 0; i < SPRITES; ++i) {
                GameObject& object = scene.CreateObject("note" + std::to_string(i));
                object.transform.SetPosition({random.Range(-340.0f, 340.0f), random.Range(-620.0f, 620.0f)});
                // The same i % 4 picks the turn and the picture, so each picture keeps one angle:
                // sprite 5 is turned 90 degrees and shows arrow1.svg.
                object.transform.SetLocalRotation(static_cast<float>(i % 4) * 90.0f);
                object.transform.SetLocalScale(random.Range(0.6f, 1.4f));
                auto& sprite = object.AddComponent<SpriteRenderer>();
                sprite.SetSprite("arrow" + std::to_string(i % 4) + ".svg");
                sprite.SetFlipX(i % 7 == 0);
                sprite.SetSortingOrder(i % 3);
            }
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            for (int i = 0; i < TEXTS; ++i) {
                GameObject& object = canvas.CreateChild("txt" + std::to_string(i));
                auto& rect = object.AddComponent<RectTransform>();
                // Four columns 170 apart and, through the integer division, 50 rows 25 apart: text
                // 7 lands at x = 3 * 170 - 255 = 255 and y = 1 * 25 - 620 = -595.
                rect.SetAnchoredPosition(
                    {static_cast<float>(i % 4) * 170.0f - 255.0f, static_cast<float>(i / 4) * 25.0f - 620.0f});
                rect.SetSizeDelta({170, 30});
                auto& text = object.AddComponent<Text>();
                text.SetText("SCORE " + std::to_string(i * 1234));
                text.SetFontSize(22);
                if (i % 2 == 0) text.SetOutline(2, Color::FromHex(0x1d1a2e));
                // Borrowed pointers, valid only while the scene lives; the changing-texts
                // benchmark rewrites the labels through them.
                texts.push_back(&text);
            }
        });
        engine.Scenes().LoadScene(0);
        engine.RunFrame();
        display->DrawFrame();  // warm the picture and text caches
    }
};

void BM_DrawBusyFrame(benchmark::State& state) {
    const auto assets = WriteArrows();
    // BusyScene replaces the asset root list, so the earlier one is kept to put back for whatever
    // runs next.
    const auto saved = AssetRootList();
    {
        // The inner scope destroys the scene and its display before the roots are restored and the
        // picture folder is deleted.
        BusyScene scene(assets);
        // Only drawing is timed: no engine frame runs in the loop, so each iteration draws an
        // unchanged scene.
        for (auto _ : state) scene.display->DrawFrame();
        state.counters["sprites"] = SPRITES;
        state.counters["texts"] = TEXTS;
    }
    SetAssetRoots(saved);
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_DrawBusyFrame)->Unit(benchmark::kMillisecond);

// The same frame with every text showing new words each frame (a worst case: 200 renders).
void BM_DrawBusyFrameChangingTexts(benchmark::State& state) {
    const auto assets = WriteArrows();
    const auto saved = AssetRootList();
    {
        BusyScene scene(assets);
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            // Frame 1 writes 1000 to 1199 and frame 2 writes 2000 to 2199: with 200 texts and
            // steps of 1000, no number returns in a later frame. Setting the texts is inside the
            // timed loop, so its cost counts too.
            for (std::size_t i = 0; i < scene.texts.size(); ++i)
                scene.texts[i]->SetText("SCORE " + std::to_string(frame * 1000 + static_cast<int>(i)));
            scene.display->DrawFrame();
        }
    }
    SetAssetRoots(saved);
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_DrawBusyFrameChangingTexts)->Unit(benchmark::kMillisecond);

}  // namespace
