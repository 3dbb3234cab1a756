// What the outside services cost the frame thread: one reported event through the sink into
// the journal file (written and flushed), starting the configuration request (the transfer
// itself runs on the HTTP worker), and taking in a configuration answer when it arrives.
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/Store.h"
#include "sdk/AnalyticsEvents.h"
#include "sdk/AnalyticsJsonLines.h"
#include "services/AnalyticsBootstrap.h"
#include "services/AnalyticsTrackingSink.h"
#include "services/CSMessage.h"
#include "services/NetMonobehavior.h"
#include "services/RemoteConfigManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {

using namespace Beatclash::Platform;
namespace fs = std::filesystem;

fs::path ScratchDir(const char* what) {
    fs::path dir = fs::temp_directory_path() / (std::string("bc-bench-") + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_SinkEventToJournal(benchmark::State& state) {
    const fs::path dir = ScratchDir("journal");
    auto store = Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    {
        AnalyticsJournal journal(dir);
        AnalyticsJsonLines analytics(journal);
        AnalyticsEvents::SetSink(&AnalyticsTrackingSink::Instance());
        AnalyticsBootstrap::isAnalyticsReady = true;
        for (auto _ : state) AnalyticsEvents::LogLevelWin("lanterns", "102.95");
        state.counters["bytes"] = static_cast<double>(fs::file_size(journal.File()));
        AnalyticsEvents::SetSink(nullptr);
    }
    CustomPlayerPrefs::DetachStore();
    fs::remove_all(dir);
}
BENCHMARK(BM_SinkEventToJournal);

void BM_StartConfigRequest(benchmark::State& state) {
    const fs::path dir = ScratchDir("request");
    auto store = Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    // A closed port of this machine: the worker's transfer fails fast, off the frame thread.
    Settings::SetCurrent(Settings(nlohmann::json{{"remoteApiUrl", "http://127.0.0.1:9"}, {"accessKey", "k"}}));
    {
        Engine engine;
        Http http;  // delivered by hand below, so the timed loop never waits for the worker
        Device device(dir, &engine);
        NetMonobehavior::CreateIn(engine.Scenes().PersistentScene());
        NetMonobehavior& net = NetMonobehavior::Instance();
        // The console line of each request is left out: it measures the terminal, not the game.
        SetLogLevel(LogLevel::Off);
        for (auto _ : state) net.LoadEvent("", {}, {});
        SetLogLevel(LogLevel::Info);
        http.WaitUntilFinished(30.0);
        http.DeliverCompleted();
    }
    Settings::SetCurrent(Settings());
    CustomPlayerPrefs::DetachStore();
    fs::remove_all(dir);
}
BENCHMARK(BM_StartConfigRequest)->Iterations(2000);

void BM_TakeInConfigAnswer(benchmark::State& state) {
    auto store = Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    const std::string answer = RemoteConfigData{}.ToText();
    for (auto _ : state) benchmark::DoNotOptimize(ZVNetWork::CSRemoteConfig().OnData(answer));
    CustomPlayerPrefs::DetachStore();
}
BENCHMARK(BM_TakeInConfigAnswer);

}  // namespace

BENCHMARK_MAIN();
