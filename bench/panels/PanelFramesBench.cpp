// Headless 720x1280 frames of two feature panels over the home canvas: the lucky wheel in the
// middle of a spin (the wheel turned, its eight segments and the buttons), and the skin shop
// (the character preview, the coin display and every card). Pictures and texts are warmed up
// first, so each figure is a steady frame's cost.
//
// With BEATCLASH_PANEL_FRAMES=DIR set, the two frames, and one of each other panel, are also
// saved there as PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/display/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"
#include "ui/home/HomePanelsBuilder.h"
#include "ui/home/PanelBase.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/PanelQuest.h"
#include "ui/home/PanelRate.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PanelShopSkin.h"

using namespace Beatclash::Platform;
using namespace Beatclash::UI::HomeUI;

namespace {

struct HomeCanvas {
    std::unique_ptr<Store> store = Store::OpenInMemory();
    Engine engine{EngineConfig{.headless = true, .fps = 60, .seed = 3, .now = std::nullopt}};
    std::unique_ptr<Display> display = Display::Create(engine, {.headless = true});
    HomePanels panels;

    HomeCanvas() {
        SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "assets"});
        CustomPlayerPrefs::AttachStore(*store);
        VariableSystem::StoreCoin(650);
        engine.Scenes().RegisterScene(2, "SceneHome", [this](Scene& scene) {
            scene.CreateObject("mainCamera").AddComponent<Camera>().SetBackgroundColor(Color::FromHex(0x221b45));
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            HomeLinks links;
            GameObject& bar = canvas.CreateChild("panelCoinHeart");
            bar.AddComponent<RectTransform>().Stretch();
            links.coin = &StoreCoin::Build(bar);
            links.heart = &StoreHeart::Build(bar);
            panels = BuildHomePanels(canvas, links);
        });
        engine.Scenes().LoadScene(2);
        engine.RunFrame();
    }
    ~HomeCanvas() { CustomPlayerPrefs::DetachStore(); }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) engine.RunFrame();
    }
    void Save(const char* name) {
        if (const char* folder = std::getenv("BEATCLASH_PANEL_FRAMES")) {
            display->SaveScreenshot(std::filesystem::path(folder) / name);
        }
    }
};

void BM_LuckyWheelSpinFrame(benchmark::State& state) {
    HomeCanvas home;
    home.panels.panelLuckyWheel->Show();
    home.Seconds(0.1);
    home.panels.panelLuckyWheel->btnSpin->Click();
    home.Seconds(1.2);  // mid-turn
    home.display->DrawFrame();
    home.Save("wheel_spin.png");
    for (auto _ : state) home.display->DrawFrame();
}
BENCHMARK(BM_LuckyWheelSpinFrame)->Unit(benchmark::kMillisecond);

void BM_SkinShopFrame(benchmark::State& state) {
    HomeCanvas home;
    home.panels.panelShopSkin->Show();
    home.Seconds(0.5);
    home.display->DrawFrame();
    home.Save("skin_shop.png");
    for (auto _ : state) home.display->DrawFrame();
}
BENCHMARK(BM_SkinShopFrame)->Unit(benchmark::kMillisecond);

// The other panels' frames, for a look at them with the two above.
void SaveGallery() {
    if (!std::getenv("BEATCLASH_PANEL_FRAMES")) return;
    HomeCanvas home;
    struct Shot {
        PanelBase* panel;
        const char* file;
    };
    const Shot shots[] = {{home.panels.panelDailygift, "daily_gift.png"},
                          {home.panels.panelQuest, "quests.png"},
                          {home.panels.panelSetting, "settings.png"},
                          {home.panels.panelRate, "rate.png"}};
    for (const Shot& shot : shots) {
        shot.panel->Show();
        home.Seconds(0.6);
        home.display->DrawFrame();
        home.Save(shot.file);
        shot.panel->Hide();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SaveGallery();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
