// Headless 720x1280 frames of the home scene as the game builds it: the hub (badges bouncing,
// stage lights turning), and the free-mode screen with a list of 16 song rows, each with its
// opponent; and the loading screen. Pictures and texts are warmed up first, so each figure is a steady frame's cost.
//
// With BEATCLASH_HOME_FRAMES=DIR set, both frames are also saved there as PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/HomeScene.h"
#include "data/Catalogue.h"
#include "data/FreeMode.h"
#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/display/Display.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/ElementTabFreeMode.h"
#include "ui/home/NetworkWatch.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/SceneBeginBuilder.h"
#include "ui/home/UIHomeManager.h"

using namespace Beatclash;
using namespace Beatclash::Platform;
using namespace Beatclash::UI::HomeUI;

namespace {

struct HomeRun {
    std::unique_ptr<Store> store = Store::OpenInMemory();
    Engine engine{EngineConfig{.headless = true, .fps = 60, .seed = 3, .now = std::nullopt}};
    std::unique_ptr<Display> display = Display::Create(engine, {.headless = true});
    UIHomeManager* manager = nullptr;

    explicit HomeRun(Data::NameScene first = Data::NameScene::SceneHome) {
        SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "assets"});
        CustomPlayerPrefs::AttachStore(*store);
        Data::ConnectCatalogueToRegistry();
        NetworkWatch::SetOnlineSource([] { return true; });
        VariableSystem::AmountFreeSpinLuckyWheel(1);
        engine.Scenes().RegisterScene(Data::NameScene::SceneHome, "SceneHome", App::BuildHomeSceneOfTheGame);
        engine.Scenes().RegisterScene(Data::NameScene::SceneBegin, "SceneBegin", UI::HomeUI::BuildSceneBegin);
        engine.Scenes().LoadScene(first);
        Frames(2);
        manager = UIHomeManager::instance.Get();
    }
    ~HomeRun() {
        NetworkWatch::SetOnlineSource(nullptr);
        CustomPlayerPrefs::DetachStore();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RequestDraw();
            engine.RunFrame();
        }
    }
    // The chill tab's list grown to `rows` rows (its songs again and again), shown.
    void OpenLongList(int rows) {
        VariableSystem::TypeMode(Data::NameMode::FreeMode);
        manager->ShowListSong();
        ElementTabFreeMode* tab = manager->popupListSongFreeMode->TabAt(1);
        tab->OnClickTab();
        PopupListSong& list = *tab->popupListSong;
        const int songs = static_cast<int>(Data::FreeMode::GetListSongGeneral()[1].listModeContain.size());
        while (static_cast<int>(list.listElementSong.size()) < rows) {
            ElementListSong& row = ElementListSong::Build(*list.parentList, list);
            row.idTab = 1;
            row.idSong = static_cast<int>(list.listElementSong.size()) % songs;
            row.nameSong = Data::FreeMode::Entry(1, row.idSong).nameSong;
            row.InitSong(false);
            list.listElementSong.push_back(&row);
        }
        float y = -12.0f;
        for (ElementListSong* row : list.listElementSong) {
            row->GetGameObject().transform.Rect()->SetAnchoredPosition({0.0f, y});
            y -= ElementListSong::ROW_HEIGHT + 12.0f;
        }
    }
    void Save(const char* name) {
        if (const char* folder = std::getenv("BEATCLASH_HOME_FRAMES"))
            display->SaveScreenshot(std::filesystem::path(folder) / name);
    }
};

void BM_HubFrame(benchmark::State& state) {
    HomeRun home;
    home.Frames(150);  // warm: every picture and text drawn once, the badges bouncing
    for (auto _ : state) home.Frames(1);
    home.Save("hub.png");
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMillisecond);

void BM_SongListFrame16Rows(benchmark::State& state) {
    HomeRun home;
    home.OpenLongList(16);
    home.Frames(90);
    for (auto _ : state) home.Frames(1);
    home.Save("song_list_16.png");
}
BENCHMARK(BM_SongListFrame16Rows)->Unit(benchmark::kMillisecond);

// The loading screen that opens the game (its bar filling, the logo): 200 frames, well inside
// the seconds it shows before it moves on to the hub.
void BM_LoadingFrame(benchmark::State& state) {
    HomeRun home(Data::NameScene::SceneBegin);
    home.Frames(30);
    for (auto _ : state) home.Frames(1);
    home.Save("loading.png");
}
BENCHMARK(BM_LoadingFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
