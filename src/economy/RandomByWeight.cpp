/*
 * Draws a uniform number from the engine's generator or a given one and lets ChooseAt turn it into
 * an index.
 */
#include "economy/RandomByWeight.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"

int RandomByWeight::Choose(std::span<const float> probs) {
    if (!Beatclash::Platform::Engine::HasCurrent()) {
        Beatclash::Platform::LogError("RandomByWeight: no engine is running; drawing 0");
        return ChooseAt(probs, 0.0f);
    }
    return Choose(probs, Beatclash::Platform::Engine::Current().GetRandom());
}

int RandomByWeight::Choose(std::span<const float> probs, Beatclash::Platform::Random& random) {
    return ChooseAt(probs, random.Value());
}

int RandomByWeight::ChooseAt(std::span<const float> probs, float u) {
    float total = 0.0f;
    for (float weight : probs) total += weight;
    // Weights {1, 3} with u = 0.5 give x = 2: not below 1, so it drops to 1, which is below 3, and
    // index 1 is picked.
    float x = u * total;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (x < probs[i]) return static_cast<int>(i);
        x -= probs[i];
    }
    return static_cast<int>(probs.size()) - 1;
}
