// Battle speed: a whole dense chart played automatically, headless at 60 fps (song seconds
// per wall second), and the cost of one battle frame with 200 notes in play.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "data/NameScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/display/Display.h"
#include "gameplay/EngineBattleAudio.h"
#include "gameplay/GameBattleServices.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/Song.h"
#include "persistence/VariableSystem.h"

using namespace Beatclash;
using namespace Beatclash::GamePlay;

namespace {

// `seconds` of notes: both sides alternate sections of four beats, `perSecond` notes a
// second on the playing side, every eighth note a hold of three sixteenths.
std::string DenseChart(double seconds, int perSecond, bool bothAtOnce) {
    nlohmann::json sections = nlohmann::json::array();
    const double step = 1000.0 / perSecond;
    const double sectionMs = 2000.0;
    for (double start = 0; start < seconds * 1000.0; start += sectionMs) {
        const bool player = static_cast<int>(start / sectionMs) % 2 == 0;
        nlohmann::json notes = nlohmann::json::array();
        int i = 0;
        for (double t = start; t < start + sectionMs; t += step, ++i) {
            const double length = (i % 8 == 7) ? 300.0 : 0.0;
            notes.push_back({t + 500.0, i % 4, length});
            if (bothAtOnce) notes.push_back({t + 500.0 + step / 2, 4 + (i + 1) % 4, 0.0});
        }
        sections.push_back({{"mustHitSection", player}, {"sectionNotes", notes}});
    }
    return nlohmann::json{{"song", {{"bpm", 180}, {"speed", 1.0}, {"notes", sections}}}}.dump();
}

struct BenchBattle {
    Platform::Engine engine{Platform::EngineConfig{true, 60, 1, std::nullopt}};
    Platform::AudioSystem audio{Platform::AudioSystem::Output::Simulated};
    std::unique_ptr<GameBattleServices> services;
    Song* song = nullptr;
    bool ended = false;

    BenchBattle(const std::string& chart, double length, int fps)
        : engine(Platform::EngineConfig{true, fps, 1, std::nullopt}) {
        engine.AddHook(Platform::FrameHook::AfterClock, [this] { audio.AfterClock(engine.GetClock().RealTime()); });
        VariableSystem::AutoPlay(true);
        VariableSystem::TypePlay(Data::TypePlay::Hard);
        services = std::make_unique<GameBattleServices>([chart](BattleSelection& s) {
            // The bench's own chart over silence, with no start delays and no thinning.
            s.catalogueName = "bench";
            s.chartText = chart;
            s.musicClip.clear();
            s.voicesClip.clear();
            s.timeDelayNote = s.timeDelayMusic = 0.0f;
            s.isCutNote = s.isCutNoteHorizon = false;
        });
        BattleSceneParts parts;
        parts.services = services.get();
        parts.poolSize = 64;
        parts.makeAudio = [length](const std::string& role) {
            auto a = std::make_unique<EngineBattleAudio>();
            if (role == "music") {
                const auto frames = static_cast<std::size_t>(length * Platform::AudioClip::SAMPLE_RATE);
                a->SetClip(Platform::AudioClip::FromSamples("silence", std::vector<float>(frames * 2, 0.0f)));
            }
            return a;
        };
        engine.Scenes().RegisterScene(Data::NameScene::SceneGameplay, "SceneGameplay",
                                      [this, parts](Platform::Scene& scene) {
                                          song = &BuildGameplayScene(scene, engine, parts);
                                          song->onEnded = [this](BattleEnding) { ended = true; };
                                      });
        engine.Scenes().LoadScene(Data::NameScene::SceneGameplay);
        engine.RunFrame();
    }
};

void BM_AutoplayDenseHardChartAt60Fps(benchmark::State& state) {
    const double seconds = 120.0;
    const std::string chart = DenseChart(seconds, 12, true);
    double songSeconds = 0.0, wallSeconds = 0.0;
    long misses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<BenchBattle>(chart, seconds + 1.0, 60);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        while (!battle->ended) battle->engine.RunFrame();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        songSeconds += battle->song->endSongClockMs / 1000.0;
        misses += battle->song->playerOneStats.missedHits;
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["song_s_per_wall_s"] = songSeconds / wallSeconds;
    state.counters["misses"] = static_cast<double>(misses);
}
BENCHMARK(BM_AutoplayDenseHardChartAt60Fps)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 notes a second on both sides spawn 4 s ahead: 200 and more notes live in every frame.
void BM_BattleFrameWith200LiveNotes(benchmark::State& state) {
    BenchBattle battle(DenseChart(40.0, 25, true), 41.0, 60);
    while (!(battle.song->songSetupDone && battle.song->songStarted)) battle.engine.RunFrame();
    for (int i = 0; i < 300; ++i) battle.engine.RunFrame();
    std::vector<double> micros;
    std::size_t liveMin = SIZE_MAX;
    for (auto _ : state) {
        std::size_t live = 0;
        for (const auto& lane : battle.song->player1NotesObjects) live += lane.size();
        for (const auto& lane : battle.song->player2NotesObjects) live += lane.size();
        liveMin = std::min(liveMin, live);
        const auto start = std::chrono::steady_clock::now();
        battle.engine.RunFrame();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["live_notes_min"] = static_cast<double>(liveMin);
}
BENCHMARK(BM_BattleFrameWith200LiveNotes)->Iterations(1200);

// One drawn 720x1280 frame of a battle in full swing, offscreen: the stage with its background
// and three characters, both sides' notes and holds, pop-ups, sparks and the display. The
// battle runs one frame between draws; only the drawing is timed.
void BM_DrawnBattleFrame(benchmark::State& state) {
    BenchBattle battle(DenseChart(60.0, 8, true), 61.0, 60);
    auto display = Platform::Display::Create(battle.engine, {.headless = true});
    while (!(battle.song->songSetupDone && battle.song->songStarted)) battle.engine.RunFrame();
    // Warm up: every picture rasterised at its size, every text rendered once.
    for (int i = 0; i < 240; ++i) {
        battle.engine.RunFrame();
        display->DrawFrame();
    }
    std::vector<double> millis;
    std::size_t live = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.engine.RunFrame();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        display->DrawFrame();
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The frame just measured (the counter itself starts again at each present).
        drawCalls += static_cast<double>(display->GetRenderer().LastFrameDrawCalls());
        for (const auto& lane : battle.song->player1NotesObjects) live += lane.size();
        for (const auto& lane : battle.song->player2NotesObjects) live += lane.size();
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
    state.counters["draw_calls"] = drawCalls / static_cast<double>(millis.size());
    state.counters["live_notes_avg"] = static_cast<double>(live) / static_cast<double>(millis.size());
}
BENCHMARK(BM_DrawnBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
