#include "core/math/random.h"

#include <algorithm>
#include <limits>

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Draws past the last whole multiple of the span are thrown back, so every value is as likely.
    constexpr uint64_t kDraws = uint64_t{std::numeric_limits<uint32_t>::max()} + 1;
    const uint64_t limit = kDraws - kDraws % span;
    uint64_t draw = generator_();
    while (draw >= limit) draw = generator_();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Rounding may step just past an end; the ends are where a range stops.
    return std::clamp(min + (max - min) * Value(), min, max);
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(generator_()) / std::numeric_limits<uint32_t>::max());
}

void Random::Reseed(uint32_t seed) {
    generator_.seed(seed);
}

}  // namespace engine
