#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random numbers, from one seed: the same seed gives the same numbers in the same
// order on every run and build, so a run can be played again. The engine owns the one the
// game draws from (Engine::random()).
class Random {
public:
    explicit Random(uint32_t seed) : seed_(seed), generator_(seed) {}

    uint32_t seed() const { return seed_; }
    // Goes on with the sequence of `seed` (a recorded level run starts from a seed of its
    // own); seed() still answers the one the game was started with.
    void Reseed(uint32_t seed);
    // A raw number of the sequence, to seed another with.
    uint32_t NextSeed() { return static_cast<uint32_t>(generator_()); }

    // A whole number from `min` up to but not including `maxExclusive`; `min` when the range is empty.
    int Range(int min, int maxExclusive);
    // A number from `min` to `max`, both ends included (in either order).
    float Range(float min, float max);
    // A number from 0 to 1, both ends included.
    float Value();

private:
    uint32_t seed_;
    // Standard distributions differ between libraries; the draws above use the raw numbers.
    std::mt19937 generator_;
};

}  // namespace engine
