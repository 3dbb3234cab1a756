// The catalogue's stored properties as the screens read them: a best score (one key built
// from the name, the difficulty and the mode, two store reads), a week's open check, and the
// home screen's cheapest-skin scan, on the fixture catalogue and a store in memory.
#include "data/Catalogue.h"
#include "data/DataSkin.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace Beatclash::Data;

namespace {

struct FixtureCatalogue {
    std::unique_ptr<Beatclash::Platform::Store> store = Beatclash::Platform::Store::OpenInMemory();
    FixtureCatalogue() {
        CustomPlayerPrefs::AttachStore(*store);
        Beatclash::Platform::SetAssetRoots(
            {std::filesystem::path(BEATCLASH_SOURCE_DIR) / "tests" / "fixtures" / "catalogue"});
        UnloadCatalogue();
        LoadCatalogue();
        FreeMode::SetScoreSong("lantern", 1234, TypePlay::Hard);
    }
    ~FixtureCatalogue() { CustomPlayerPrefs::DetachStore(); }
};

void BestScore(benchmark::State& state) {
    FixtureCatalogue fixture;
    for (auto _ : state) benchmark::DoNotOptimize(FreeMode::GetScoreSong(0, 1, TypePlay::Hard));
}
BENCHMARK(BestScore);

void WeekOpenCheck(benchmark::State& state) {
    FixtureCatalogue fixture;
    for (auto _ : state) benchmark::DoNotOptimize(StoryMode::CheckUnlock(2));
}
BENCHMARK(WeekOpenCheck);

void CheapestLockedSkin(benchmark::State& state) {
    FixtureCatalogue fixture;
    for (auto _ : state) benchmark::DoNotOptimize(DataSkin::GetCostSongMin());
}
BENCHMARK(CheapestLockedSkin);

}  // namespace
