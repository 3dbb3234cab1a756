// The game's one seedable random generator (--seed). The mapping from raw bits to ranges is
// our own, so a seed gives the same numbers with every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace Beatclash::Platform {

class Random {
 public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed), seed_(seed) {}

    void Seed(std::uint64_t seed) {
        engine_.seed(seed);
        seed_ = seed;
    }
    std::uint64_t SeedValue() const { return seed_; }

    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value();
    std::uint64_t Bits() { return engine_(); }

 private:
    std::mt19937_64 engine_;
    std::uint64_t seed_;
};

}  // namespace Beatclash::Platform
