// What the ad layer costs: one headless 720x1280 frame with a house card up, against the same
// frame without it, and the heap the whole ad layer holds once its networks have loaded every
// format (counted by this program's own allocator hooks).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "ads/AdsServices.h"
#include "ads/CC_Interface.h"
#include "engine/core/Engine.h"
#include "engine/display/Display.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"
#include "sdk/AdsLog.h"
#include "sdk/AdsSettings.h"
#include "sdk/HouseAdScreen.h"
#include "sdk/HouseAdsMediation.h"
#include "sdk/HouseAdsSecond.h"

namespace {

std::atomic<long long> liveBytes{0};

}  // namespace

// Not inlined: the compiler would otherwise see malloc and free through these and report a
// mismatch of new and delete that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (p) liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

using namespace Beatclash::Platform;

namespace {

// The game's ad layer on a headless engine with a drawn frame.
struct AdsScene {
    std::unique_ptr<Store> store = Store::OpenInMemory();
    Engine engine{EngineConfig{}};
    std::unique_ptr<Display> display = Display::Create(engine, {.headless = true});
    std::unique_ptr<AdsLog> log;
    std::unique_ptr<HouseAdScreen> screen;
    std::unique_ptr<HouseAdsMediation> mediation;
    std::unique_ptr<HouseAdsSecond> second;
    AdsSettings settings;

    AdsScene() {
        SetAuthoredAssetRoot(BEATCLASH_SOURCE_ASSETS);
        CustomPlayerPrefs::AttachStore(*store);
        engine.Scenes().RegisterScene(0, "Bench", [](Scene&) {});
        engine.Scenes().LoadScene(0);
        // Cards that stay up as long as the benchmark wants.
        settings.mediation.formats[static_cast<int>(AdFormat::Interstitial)].showSeconds = 1.0e9;
    }
    ~AdsScene() { CustomPlayerPrefs::DetachStore(); }

    void StartAds() {
        log = std::make_unique<AdsLog>(engine.GetClock());
        screen = std::make_unique<HouseAdScreen>(engine);
        mediation = std::make_unique<HouseAdsMediation>(engine, settings.mediation, *screen, log.get());
        second = std::make_unique<HouseAdsSecond>(engine, settings.second, *screen, log.get());
        CreateAdsServices(engine.Scenes().PersistentScene(), *mediation, *second, settings);
        Frames(120);  // initialised, every format loaded
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    void DrawnFrame() {
        engine.RequestDraw();
        engine.RunFrame();
    }
};

void BM_FrameWithoutAdCard(benchmark::State& state) {
    AdsScene scene;
    scene.StartAds();
    for (int i = 0; i < 10; ++i) scene.DrawnFrame();
    for (auto _ : state) scene.DrawnFrame();
}
BENCHMARK(BM_FrameWithoutAdCard)->Unit(benchmark::kMillisecond);

void BM_FrameWithAdCard(benchmark::State& state) {
    AdsScene scene;
    scene.StartAds();
    CC_Interface::current->ShowInterAds("Inter_WinGame_FreeMode", "bench");
    scene.Frames(70);  // past the loading overlay's second
    if (!scene.screen->IsCardOpen()) state.SkipWithError("no card came up");
    for (int i = 0; i < 10; ++i) scene.DrawnFrame();
    for (auto _ : state) scene.DrawnFrame();
}
BENCHMARK(BM_FrameWithAdCard)->Unit(benchmark::kMillisecond);

// The heap the ad layer holds: its objects, its networks' state and its log, after start-up
// and one card shown and closed (cached card pictures and texts included).
void BM_AdLayerHeldMemory(benchmark::State& state) {
    long long held = 0;
    for (auto _ : state) {
        AdsScene scene;
        scene.settings.mediation.formats[static_cast<int>(AdFormat::Interstitial)].showSeconds = 1.0;
        for (int i = 0; i < 5; ++i) scene.DrawnFrame();
        const long long before = liveBytes.load();
        scene.StartAds();
        CC_Interface::current->ShowInterAds("Inter_WinGame_FreeMode", "bench");
        scene.Frames(70);
        for (int i = 0; i < 3; ++i) scene.DrawnFrame();
        scene.Frames(180);
        held = liveBytes.load() - before;
    }
    state.counters["heldKiB"] = static_cast<double>(held) / 1024.0;
}
BENCHMARK(BM_AdLayerHeldMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
