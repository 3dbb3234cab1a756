// The store against SQLite itself: a read through the store, the same key read with a
// prepared statement from the same database file, writes, and writes sustained while the
// background writer commits them.
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using Beatclash::Platform::Store;
namespace fs = std::filesystem;

namespace {

// A store in a fresh folder holding a realistic number of keys, committed to the file.
struct BenchStore {
    fs::path dir;
    std::unique_ptr<Store> store;
    explicit BenchStore(int keys = 2000) {
        std::string pattern = (fs::temp_directory_path() / "bc-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = Store::Open(dir / "store.sqlite3");
        for (int i = 0; i < keys; ++i) store->SetInt("song" + std::to_string(i) + "_Hard_FreeMode_Score", i);
        store->SetInt("StoreCoin_KRT", 1234);
        store->SetString("NameSong_KRT", "tutorial");
        store->Save();
    }
    ~BenchStore() {
        store.reset();
        fs::remove_all(dir);
    }
};

void BM_StoreGetInt(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetInt("StoreCoin_KRT", 0));
}
BENCHMARK(BM_StoreGetInt);

void BM_SqlitePreparedPointRead(benchmark::State& state) {
    BenchStore bench;
    sqlite3* db = nullptr;
    sqlite3_open_v2((bench.dir / "store.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &read, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(read, 1, "StoreCoin_KRT", -1, SQLITE_STATIC);
        if (sqlite3_step(read) == SQLITE_ROW) value = sqlite3_column_int(read, 0);
        sqlite3_reset(read);
        benchmark::DoNotOptimize(value);
    }
    if (value != 1234) state.SkipWithError("the prepared statement did not read the key");
    sqlite3_finalize(read);
    sqlite3_close(db);
}
BENCHMARK(BM_SqlitePreparedPointRead);

void BM_StorePeekString(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->PeekString("NameSong_KRT"));
}
BENCHMARK(BM_StorePeekString);

// A registry read: the suffix look-up, the key composed in place, the value look-up.
void BM_VariableSystemStoreCoin(benchmark::State& state) {
    BenchStore bench;
    CustomPlayerPrefs::AttachStore(*bench.store);
    for (auto _ : state) benchmark::DoNotOptimize(VariableSystem::StoreCoin());
    CustomPlayerPrefs::DetachStore();
}
BENCHMARK(BM_VariableSystemStoreCoin);

// A mode-scoped read costs the mode's look-up as well.
void BM_VariableSystemIDSong(benchmark::State& state) {
    BenchStore bench;
    CustomPlayerPrefs::AttachStore(*bench.store);
    for (auto _ : state) benchmark::DoNotOptimize(VariableSystem::IDSong());
    CustomPlayerPrefs::DetachStore();
}
BENCHMARK(BM_VariableSystemIDSong);

void BM_StoreSetInt(benchmark::State& state) {
    BenchStore bench;
    int i = 0;
    for (auto _ : state) bench.store->SetInt("StoreCoin_KRT", ++i);
}
BENCHMARK(BM_StoreSetInt);

// Writes spread over many keys for a few seconds of real time, so the background writer
// commits large batches all along; the counters report how far it lagged.
void BM_StoreSustainedWrites(benchmark::State& state) {
    BenchStore bench(0);
    const int keys = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int k = 0; k < keys; ++k) names.push_back("key" + std::to_string(k));
    std::int64_t written = 0;
    for (auto _ : state) {
        bench.store->SetInt(names[static_cast<std::size_t>(written % keys)], static_cast<int>(written));
        ++written;
    }
    const auto stats = bench.store->Stats();
    state.SetItemsProcessed(written);
    state.counters["commits"] = static_cast<double>(stats.commits);
    state.counters["largestBatch"] = static_cast<double>(stats.largestBatch);
    state.counters["longestCommitMs"] = static_cast<double>(stats.longestCommit.count()) / 1000.0;
    // Oldest a write can be when it reaches the file: the interval plus the longest commit.
    state.counters["worstLagMs"] = 250.0 + static_cast<double>(stats.longestCommit.count()) / 1000.0;
}
BENCHMARK(BM_StoreSustainedWrites)->Arg(100)->Arg(10000)->Arg(100000)->MinTime(3.0)->UseRealTime();

}  // namespace
