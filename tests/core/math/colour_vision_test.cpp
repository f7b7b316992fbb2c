#include "core/math/colour_vision.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LabPair {
    ColourVision::Lab one, two;
    double difference;
};

// Pairs from Sharma, Wu and Dalal's test data for CIEDE2000, chosen for the formula's
// corners: the hue rotation term near blue, a grey, a hue wrap across 0 degrees, large steps.
TEST(ColourVision, DifferenceMatchesThePublishedTestData) {
    const LabPair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const LabPair& pair : pairs) {
        EXPECT_NEAR(ColourVision::Difference(pair.one, pair.two), pair.difference, 1e-4);
        EXPECT_NEAR(ColourVision::Difference(pair.two, pair.one), pair.difference, 1e-4);
    }
}

TEST(ColourVision, RedAndGreenMeetForRedGreenBlindnessAndStayApartForTheOthers) {
    const Color red{0.85f, 0.35f, 0.20f}, green{0.45f, 0.55f, 0.15f};
    EXPECT_GT(ColourVision::Difference(red, green), 40);
    for (ColourDeficiency kind : {ColourDeficiency::Protanopia, ColourDeficiency::Deuteranopia})
        EXPECT_LT(ColourVision::Difference(ColourVision::Simulate(red, kind), ColourVision::Simulate(green, kind)), 12);
    EXPECT_GT(ColourVision::Difference(ColourVision::Simulate(red, ColourDeficiency::Tritanopia),
                                       ColourVision::Simulate(green, ColourDeficiency::Tritanopia)),
              25);
    // Greys keep their lightness for every eye.
    const Color grey{0.5f, 0.5f, 0.5f};
    for (ColourDeficiency kind : {ColourDeficiency::Protanopia, ColourDeficiency::Deuteranopia, ColourDeficiency::Tritanopia})
        EXPECT_LT(ColourVision::Difference(ColourVision::Simulate(grey, kind), grey), 1.5);
}

TEST(ColourVision, OverBlendsByTheTopsAlpha) {
    const Color shown = ColourVision::Over({1, 0, 0, 0.25f}, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(shown.r, 0.25f);
    EXPECT_FLOAT_EQ(shown.b, 0.75f);
    EXPECT_FLOAT_EQ(shown.a, 1);
}

}  // namespace
}  // namespace engine
