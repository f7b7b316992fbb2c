/*
 * Checks the random generator: the same seed repeats a sequence, and the numbers keep to their
 * ranges. The engine's own generator must behave as one made directly from the same seed. Whole
 * number ranges leave out their top, while fractional ones may reach both ends and accept them in
 * either order.
 */
#include "core/scene/engine.h"
#include "core/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// A mix of every kind of draw, as game code makes them.
std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    // The kinds are interleaved, so the 60 numbers match only if each draw also moves the
    // generator on by the same amount.
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(random.Range(0, 5)));
        out.push_back(random.Range(0.83f, 1.0f));
        out.push_back(random.Value());
    }
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbersAndAnotherSeedOthers) {
    Random a(2024), b(2024), c(2025);
    const std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    EXPECT_EQ(a.seed(), 2024u);
}

TEST(RandomTest, TheEngineDrawsFromTheSeedItWasGiven) {
    EngineOptions options;
    options.seed = 99;
    Engine engine(options);
    EXPECT_EQ(engine.seed(), 99u);
    Random expected(99);
    // This also shows that building the engine takes no numbers from the generator before the game
    // does.
    EXPECT_EQ(Draws(engine.random()), Draws(expected));
}

TEST(RandomTest, WholeNumbersStopBeforeTheTopAndCoverTheRange) {
    Random random(7);
    std::set<int> seen;
    // Five values are possible; with 1000 draws the chance of missing one is negligible.
    for (int i = 0; i < 1000; ++i) seen.insert(random.Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    struct Case {
        int min, maxExclusive, expected;
    };
    // An empty or reversed range gives back its minimum. The last case has a single value to give,
    // right at the top of int.
    for (const Case c : {Case{4, 4, 4}, Case{9, 3, 9}, Case{INT_MAX - 1, INT_MAX, INT_MAX - 1}}) {
        EXPECT_EQ(random.Range(c.min, c.maxExclusive), c.expected) << c.min << ".." << c.maxExclusive;
    }
    // The widest range does not overflow: it reaches both sides of zero.
    int negative = 0, positive = 0;
    // The width of this range is 2^32 - 1, too large for an int, so it can't be worked out as a
    // plain int difference.
    for (int i = 0; i < 100; ++i) (random.Range(INT_MIN, INT_MAX) < 0 ? negative : positive)++;
    EXPECT_GT(negative, 20);
    EXPECT_GT(positive, 20);
}

TEST(RandomTest, NumbersStayWithinBothEndsInEitherOrder) {
    Random random(11);
    // Each starts at the far end, so the first draws replace them.
    float low = 1, high = 0;
    for (int i = 0; i < 5000; ++i) {
        // The larger end is given first on purpose.
        const float value = random.Range(1.0f, 0.83f);
        ASSERT_GE(value, 0.83f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_LT(low, 0.84f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace engine
