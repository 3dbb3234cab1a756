// Costs of the engine's media work: mixing sound and the trigger step.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/motion/TriggerArea.h"
#include "engine/motion/TriggerWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Beatclash::Platform;

namespace {

std::shared_ptr<const AudioClip> Tone(double hertz, double seconds) {
    auto frames = static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE);
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        float v = 0.1f * static_cast<float>(std::sin(2.0 * 3.141592653589793 * hertz * i / AudioClip::SAMPLE_RATE));
        samples[2 * i] = v;
        samples[2 * i + 1] = v;
    }
    return AudioClip::FromSamples("tone", std::move(samples));
}

// One iteration mixes one second of sound (48 000 frames in device-sized blocks of 512) with
// eight looping sources, so the time per iteration is the CPU cost of a second of audio.
void BM_MixEightSourcesOneSecond(benchmark::State& state) {
    AudioMixer mixer;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int i = 0; i < 8; ++i) {
        clips.push_back(Tone(220.0 * (i + 1), 2.7 + i * 0.3));
        auto voice = mixer.CreateVoice();
        mixer.SetLoop(voice, true);
        mixer.SetVolume(voice, 0.8f);
        mixer.Play(voice, clips.back(), i * 1000);
    }
    mixer.Commit();
    std::vector<float> block(512 * 2);
    for (auto _ : state) {
        for (int written = 0; written < AudioClip::SAMPLE_RATE; written += 512) {
            int frames = std::min(512, AudioClip::SAMPLE_RATE - written);
            mixer.Mix(block.data(), frames);
        }
        mixer.Commit();  // once a frame in the game; here once a second is enough
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["audio_seconds"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixEightSourcesOneSecond)->Unit(benchmark::kMicrosecond);

// The trigger step with 300 areas: four receptors and 296 notes scrolling up four lanes.
void BM_TriggerStep300Areas(benchmark::State& state) {
    Engine engine{EngineConfig{.headless = true, .fps = 60, .seed = 0, .now = {}}};
    TriggerWorld world;  // stepped here, not by the engine
    std::vector<GameObject*> notes;
    engine.Scenes().RegisterScene(0, "SceneBench", [&](Scene& scene) {
        for (int lane = 0; lane < 4; ++lane) {
            GameObject& receptor = scene.CreateObject("Receptor" + std::to_string(lane));
            receptor.transform.SetPosition({lane * 1.2f, 3.0f});
            receptor.AddComponent<TriggerArea>();
        }
        std::mt19937 random(3);
        std::uniform_real_distribution<float> height(-30.0f, 4.0f);
        for (int i = 0; i < 296; ++i) {
            GameObject& note = scene.CreateObject("Note" + std::to_string(i));
            note.SetTag("Arrow");
            note.transform.SetPosition({(i % 4) * 1.2f, height(random)});
            note.AddComponent<TriggerArea>().size = {0.9f, 0.9f};
            notes.push_back(&note);
        }
    });
    engine.Scenes().LoadScene(0);
    engine.RunFrame();
    for (auto _ : state) {
        state.PauseTiming();
        for (GameObject* note : notes) {
            Vec2 p = note->transform.Position();
            p.y = p.y > 4.0f ? -30.0f : p.y + 0.05f;
            note->transform.SetPosition(p);
        }
        state.ResumeTiming();
        world.Snapshot();
        world.Step();
    }
    state.counters["overlaps"] = static_cast<double>(world.OverlapCount());
}
BENCHMARK(BM_TriggerStep300Areas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
