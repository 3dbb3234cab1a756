// The refill timers' per-frame work: the last-seen time, the heart and spin timers and the
// heart counter's labels, against an in-memory store (the store's file writer runs apart
// from the frame). Below the cap, so every frame does the full work.
#include "data/NameScene.h"
#include "economy/GameplayController.h"
#include "economy/StoreHeart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Beatclash::Platform;
using Beatclash::Data::NameScene;

void BM_RefillTimersFrame(benchmark::State& state) {
    auto store = Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    VariableSystem::StoreHeart(2);
    VariableSystem::AmountFreeSpinLuckyWheel(0);
    {
        Engine engine;
        engine.Scenes().RegisterScene(NameScene::SceneHome, "SceneHome", [](Scene& scene) {
            GameplayController::CreateIn(scene);
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<RectTransform>().Stretch();
            StoreHeart::Build(canvas);
        });
        engine.Scenes().LoadScene(NameScene::SceneHome);
        engine.RunFrame();
        GameplayController& controller = *GameplayController::instance.Get();
        auto* hearts = engine.Scenes().Find("SceneHome/canvas/storeHeart")->GetComponent<StoreHeart>();
        for (auto _ : state) {
            engine.GetClock().Tick();
            controller.CountTimeGetHeart();
            controller.CountTimeGetItem();
            hearts->CountTimeGetHeart();
            // Never reach the cap, so the frames keep counting.
            if (VariableSystem::StoreHeart() >= 4) VariableSystem::StoreHeart(2);
            if (VariableSystem::AmountFreeSpinLuckyWheel() >= 1) VariableSystem::AmountFreeSpinLuckyWheel(0);
        }
    }
    CustomPlayerPrefs::DetachStore();
}
BENCHMARK(BM_RefillTimersFrame);

}  // namespace

BENCHMARK_MAIN();
