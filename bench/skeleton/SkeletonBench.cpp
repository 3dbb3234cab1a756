// What a battle frame costs per character: advancing its tracks, posing its bones and
// computing its pictures' quads; and loading a character's skeleton file.
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonInstance.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "platform/AssetRoots.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Beatclash::Platform;

namespace {

void BM_AdvanceAndPose(benchmark::State& state) {
    const auto data = LoadSkeleton("boy");
    if (!data) {
        state.SkipWithError("no boy skeleton");
        return;
    }
    SkeletonInstance instance(data);
    instance.GetState().SetDefaultMix(0.08f);
    std::vector<SkeletonQuad> quads;
    const char* poses[] = {"idle", "left", "down", "up", "right", "miss_up"};
    int frame = 0;
    for (auto _ : state) {
        // A new pose every quarter second, as notes come in.
        if (frame % 15 == 0) instance.GetState().SetAnimation(0, poses[(frame / 15) % 6], true);
        instance.Advance(1.0f / 60.0f);
        instance.GetSkeleton().ComputeQuads(quads);
        benchmark::DoNotOptimize(quads.data());
        ++frame;
    }
}
BENCHMARK(BM_AdvanceAndPose);

void BM_ParseSkeletonFile(benchmark::State& state) {
    const auto text = ReadAssetFile(SkeletonAssetPath("boy"));
    if (!text) {
        state.SkipWithError("no boy skeleton");
        return;
    }
    for (auto _ : state) {
        auto result = ParseSkeletonJson(*text, "skeletons/boy/");
        benchmark::DoNotOptimize(result.data);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text->size()));
}
BENCHMARK(BM_ParseSkeletonFile)->Unit(benchmark::kMillisecond);

}  // namespace
