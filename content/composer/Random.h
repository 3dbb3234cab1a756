// A small seeded random generator whose sequence is fixed by this code alone, so the same
// song description gives the same score on every machine and standard library.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Beatclash::Content {

// 64-bit FNV-1a: the seed of a song is the hash of its description text.
constexpr std::uint64_t HashText(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

class Random {
 public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    // splitmix64
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    // Uniform in [0, n); n must be positive.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

    // Uniform in [low, high].
    int Between(int low, int high) { return low + Below(high - low + 1); }

    bool Chance(double probability) { return Unit() < probability; }

    // An index drawn with the given non-negative weights; the last index when all are zero.
    int Weighted(const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) total += w;
        if (total <= 0) return static_cast<int>(weights.size()) - 1;
        double pick = Unit() * total;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i]) return static_cast<int>(i);
            pick -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

    // An independent generator for one part of the score, so changing how one part draws
    // numbers leaves the others as they were.
    Random Fork(std::string_view purpose) const { return Random(HashText(purpose, state)); }

 private:
    std::uint64_t state;
};

}  // namespace Beatclash::Content
