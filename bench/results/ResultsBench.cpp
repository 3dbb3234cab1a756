// The results screens: one headless 720x1280 frame drawn with the free-mode summary over the
// stage, one with the lucky coin's arrow swinging (a game frame and its drawing), and a whole
// autoplayed battle timed from its last note to the lucky coin on screen, in game seconds and
// in wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/SceneWiring.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/NameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/display/Display.h"
#include "engine/ui/Button.h"
#include "gameplay/BattleChart.h"
#include "gameplay/Song.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

using namespace Beatclash;

namespace {

// Goes in front of the paths given to Shown and UntilShown, so "panelWin/panelLuckyCoin" is
// searched as "SceneGameplay/uiGameplayManager/panelWin/panelLuckyCoin".
const char* const UI = "SceneGameplay/uiGameplayManager/";

// One battle with its own in-memory store, engine, audio and headless display. The store is
// attached through a static call, so keep only one run alive at a time.
struct ResultsRun {
    std::unique_ptr<Platform::Store> store = Platform::Store::OpenInMemory();
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::AudioSystem> audio;
    std::unique_ptr<Platform::Display> display;

    // The store is attached before the first VariableSystem write, and the whole selection (tab,
    // song, mode, autoplay) is written before LoadScene, so the gameplay scene starts with it in
    // place.
    explicit ResultsRun(const std::string& song) {
        CustomPlayerPrefs::AttachStore(*store);
        engine = std::make_unique<Platform::Engine>(Platform::EngineConfig{true, 60, 1, std::nullopt});
        audio = std::make_unique<Platform::AudioSystem>(*engine);
        display = Platform::Display::Create(*engine, {.headless = true});
        App::RegisterScenes(engine->Scenes(), App::CommandLineOptions{});
        VariableSystem::TypeMode(Data::NameMode::FreeMode);
        const auto& tabs = Data::FreeMode::GetListSongGeneral();
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            for (std::size_t i = 0; i < tabs[t].listModeContain.size(); ++i) {
                // The search goes on after a match, so a song listed in several tabs ends up
                // selected in the last of them.
                if (tabs[t].listModeContain[i].nameSong != song) continue;
                VariableSystem::IdTabSelected(static_cast<int>(t));
                VariableSystem::CurrentSong(static_cast<int>(i));
            }
        }
        VariableSystem::NameSong(song);
        VariableSystem::IDSong(Data::DataSong::GetIdByNameSong(song));
        VariableSystem::TypePlay(Data::TypePlay::Normal);
        VariableSystem::AutoPlay(true);
        engine->Scenes().LoadScene(Data::NameScene::SceneGameplay);
        engine->RunFrame();
    }
    ~ResultsRun() {
        // Display and audio were built on the engine and go before it. The store is detached last,
        // while it still exists; the member itself is freed after this body.
        display.reset();
        audio.reset();
        engine.reset();
        CustomPlayerPrefs::DetachStore();
    }
    bool Shown(const std::string& path) const {
        // A panel that does not exist counts as not shown, just like one that is inactive or sits
        // under an inactive parent.
        Platform::GameObject* object = engine->Scenes().Find(UI + path);
        return object && object->ActiveInHierarchy();
    }
    // Frames until `path` shows; false after `limit` frames.
    bool UntilShown(const std::string& path, int limit) {
        // The test comes before each frame, so a panel that is already up costs no frame.
        for (int i = 0; i < limit && !Shown(path); ++i) engine->RunFrame();
        return Shown(path);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame();
    }
    // Null while no battle song exists, so callers test it before reading anything from it.
    GamePlay::Song* Battle() const { return GamePlay::Song::instance.Get(); }
    bool WinNow() {
        // At 60 frames a second this waits up to about 33 game seconds for the song to start. The
        // win is then forced instead of played out, and the panel gets 600 frames, or 10 game
        // seconds, to appear.
        for (int i = 0; i < 2000 && !(Battle() && Battle()->songStarted); ++i) engine->RunFrame();
        if (!Battle()) return false;
        Battle()->Win_Hack();
        return UntilShown("panelWin/panelLuckyCoin", 600);
    }
};

void BM_DrawWinSummaryFrame(benchmark::State& state) {
    ResultsRun run("lanterns");
    if (!run.WinNow()) {
        state.SkipWithError("no win panel");
        return;
    }
    // The summary is reached through the lucky coin panel, so its back button is pressed as a
    // player would press it.
    run.engine->Scenes()
        .Find(std::string(UI) + "panelWin/panelLuckyCoin/imgFrame/btnBack")
        ->GetComponent<Platform::Button>()
        ->Click();
    if (!run.UntilShown("panelWin/winFreeMode", 600)) {
        state.SkipWithError("no summary");
        return;
    }
    // Two game seconds. The timed loop runs no engine frame, so each iteration draws the same
    // settled picture.
    run.Frames(120);           // the counting has ended
    run.display->DrawFrame();  // pictures and texts warmed
    for (auto _ : state) run.display->DrawFrame();
}
BENCHMARK(BM_DrawWinSummaryFrame)->Unit(benchmark::kMillisecond);

void BM_LuckyCoinFrameAndDraw(benchmark::State& state) {
    ResultsRun run("lanterns");
    if (!run.WinNow()) {
        state.SkipWithError("no win panel");
        return;
    }
    // The first draw stays outside the timing; inside the loop the engine frame moves the arrow,
    // so each draw has a new position.
    run.display->DrawFrame();
    for (auto _ : state) {
        run.engine->RunFrame();
        run.display->DrawFrame();
    }
}
BENCHMARK(BM_LuckyCoinFrameAndDraw)->Unit(benchmark::kMillisecond);

// A whole battle of the shortest song, played by autoplay at 60 frames a second.
void BM_LastNoteToResults(benchmark::State& state) {
    // The benchmark's own time covers the setup and the whole battle as well; the wait for the
    // results is told by the counters alone.
    for (auto _ : state) {
        ResultsRun run("tutorial");
        const auto chart =
            Data::DataSong::GetJsonFile(Data::DataSong::GetIdByNameSong("tutorial"), Data::TypePlay::Normal);
        double lastNoteMs = 0.0;
        // A note ends at its start plus its hold length, and the latest end need not belong to the
        // last note: a hold from 1000 ms lasting 500 ends at 1500, after a tap at 1200.
        for (const auto& n : GamePlay::ReadBattleChart(*chart).notes)
            lastNoteMs = std::max(lastNoteMs, n.note[0] + n.note[2]);
        int frames = 0;
        while (!(run.Battle() && run.Battle()->songStarted && run.Battle()->SongClockMs() >= lastNoteMs) &&
               frames < 20000) {
            run.engine->RunFrame();
            ++frames;
        }
        // Both clocks are read at the same point: the engine's advances with the frames run, the
        // wall clock with the time they take to compute.
        const double gameAtLastNote = run.engine->GetClock().Time();
        const auto wallStart = std::chrono::steady_clock::now();
        if (!run.UntilShown("panelWin/panelLuckyCoin", 20000)) {
            state.SkipWithError("no results");
            return;
        }
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["gameSeconds"] = run.engine->GetClock().Time() - gameAtLastNote;
        state.counters["wallMs"] = wallMs;
        // Music left after the last note, to set against gameSeconds: a 62 s clip whose last note
        // ends at 60000 ms gives 2. It is 0 when the battle song is already gone.
        state.counters["musicTailSeconds"] =
            run.Battle() ? run.Battle()->musicSources[0]->ClipLength() - lastNoteMs / 1000.0 : 0.0;
    }
}
// One pass is enough, since it plays a full battle and each pass would overwrite the counters of
// the one before.
BENCHMARK(BM_LastNoteToResults)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
