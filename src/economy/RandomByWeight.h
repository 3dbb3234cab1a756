// The weighted random pick of the lucky wheel: an index into a list of non-negative weights,
// each chosen with a chance in proportion to its weight.
#pragma once

#include <span>

namespace Beatclash::Platform {
class Random;
}

class RandomByWeight {
 public:
    RandomByWeight() = delete;

    // With the engine's random generator.
    static int Choose(std::span<const float> probs);
    static int SpawnByWeight(std::span<const float> prob) { return Choose(prob); }
    static int Choose(std::span<const float> probs, Beatclash::Platform::Random& random);

    // The pick for a uniform draw `u` in [0, 1]: walk the weights subtracting each until the
    // remainder is below the current one. When none is found (u = 1, or every weight is 0) the
    // last index is the pick; an empty list gives -1.
    static int ChooseAt(std::span<const float> probs, float u);
};
