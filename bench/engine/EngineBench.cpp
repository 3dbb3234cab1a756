// The engine's hot paths: many running tweens, and whole headless frames of live objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

using namespace Beatclash::Platform;

namespace {

// One frame of the tween step with 10,000 tweens running: a mix of transform, rect and
// value tweens, with eases and yoyo loops so none ends during the measurement.
void BM_TenThousandTweensUpdated(benchmark::State& state) {
    Engine engine;
    engine.Scenes().RegisterScene(0, "SceneBegin", [](Scene&) {});
    engine.Scenes().LoadScene(0);
    engine.RunFrame();
    Scene& scene = *engine.Scenes().ActiveScene();
    TweenManager& tweens = engine.Tweens();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    const Ease eases[] = {Ease::Linear, Ease::OutBack, Ease::InOutSine, Ease::OutBounce, Ease::OutExpo};
    for (int i = 0; i < count; ++i) {
        const Ease ease = eases[i % 5];
        const float duration = 0.5f + static_cast<float>(i % 7) * 0.25f;
        switch (i % 3) {
            case 0: {
                GameObject& o = scene.CreateObject("Moving");
                tweens.MoveLocal(o.transform, {100, 200}, duration).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
            }
            case 1: {
                GameObject& o = scene.CreateObject("Panel");
                auto& rect = o.AddComponent<RectTransform>();
                tweens.MoveAnchored(rect, {0, 300}, duration).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
            }
            default:
                tweens.Value(0, 1, duration, [&values, i](float v) { values[i] = v; }).SetEase(ease).SetLoops(-1);
                break;
        }
    }
    const double delta = 1.0 / 60.0;
    tweens.Update(delta, delta);  // past their first frame
    for (auto _ : state) {
        tweens.Update(delta, delta);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TenThousandTweensUpdated)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Spinner : public CloneableComponent<Spinner> {
 public:
    void Update() override { GetTransform().SetLocalRotation(GetTransform().LocalRotation() + 1.0f); }
};

// A whole headless frame (no drawing) with 2,000 live objects that update every frame.
void BM_HeadlessFrameWithLiveObjects(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.Scenes().RegisterScene(0, "SceneBegin", [count](Scene& s) {
        GameObject& root = s.CreateObject("Root");
        for (int i = 0; i < count; ++i) root.CreateChild("Spinner").AddComponent<Spinner>();
    });
    engine.Scenes().LoadScene(0);
    engine.RunFrame();
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HeadlessFrameWithLiveObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
