/*
 * Measures whether the colours of each signal palette can be told apart on the game's own
 * surfaces, in normal sight and under simulated colour blindness. TooClose does the measuring: it
 * lays the see-through signals over each ground, simulates the eye, and returns a line for each
 * pair under the minimum. The tests expect that list to be empty for the eyes a palette is meant
 * for, and not empty for the normal palette seen with a deficiency. A last test switches the
 * current palette and follows the change into the shared world materials.
 */
#include "content/world_materials.h"
#include "core/graphics/signal_palette.h"
#include "core/math/colour_vision.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Color;
using engine::ColourDeficiency;
using engine::ColourVision;
using engine::SignalColours;
using engine::SignalPalette;
using engine::SignalPaletteKind;

// Two colours closer than this (CIEDE2000) are not told apart at a glance.
constexpr double kMinimumDifference = 12;

// The palettes' colours against the world's own: the zones, line, goal and bay are drawn
// see-through over the asphalt, the grass or the pavement; the hearts lie over the scene.
class SignalPaletteTest : public engine::testing::EngineTest {
protected:
    static Color Material(const char* name) { return WorldMaterials::Get(name)->color; }

    // Every pair that must be told apart, as `eye` sees it, that is closer than the minimum.
    std::vector<std::string> TooClose(const SignalColours& colours, ColourDeficiency eye) const {
        // An empty result means that the palette passes. Otherwise each entry names the pair or
        // its ground and ends with the measured difference.
        std::vector<std::string> close;
        // Both colours pass through the simulated eye before they are measured, since what counts
        // is the difference that eye sees. A difference of exactly 12 passes; 11.9 is listed.
        auto check = [&](Color x, Color y, const std::string& what) {
            const double difference = ColourVision::Difference(ColourVision::Simulate(x, eye), ColourVision::Simulate(y, eye));
            if (difference < kMinimumDifference) close.push_back(what + " " + std::to_string(difference));
        };
        for (const char* ground : {"Road", "Terrain", "Pavement"}) {
            const Color under = Material(ground);
            // Blending comes before simulating because the eye only meets the mixed colour, so one
            // signal can pass on the road and fail on the grass.
            auto over = [&](Color top) { return ColourVision::Over(top, under); };
            const std::pair<const char*, Color> signals[] = {{"zone", colours.zone},     {"guidance", colours.guidance},
                                                             {"goal", colours.goal},     {"goal ring", colours.goalRing},
                                                             {"marker", colours.marker}, {"parked", colours.parked}};
            for (const auto& [name, colour] : signals) check(over(colour), under, std::string(name) + " on " + ground);
            // Only these five pairs are compared with each other. Goal against marker, for one, is
            // not, so a palette may bring those two close without failing.
            const std::pair<Color, Color> apart[] = {{colours.zone, colours.guidance}, {colours.zone, colours.marker},
                                                     {colours.zone, colours.goal},     {colours.guidance, colours.marker},
                                                     {colours.guidance, colours.goal}};
            for (const auto& [x, y] : apart) check(over(x), over(y), "signals apart on " + std::string(ground));
            // Both sides are laid over the same ground, as the parked colour is seen against the
            // bay's.
            check(over(colours.parked), over(Material("Bay")), std::string("parked against the bay on ") + ground);
        }
        for (const char* behind : {"Road", "Terrain", "Pavement", "Sky"})
            check(colours.heart, Material(behind), std::string("heart over ") + behind);
        return close;
    }
};

// A palette and the deficiency it serves; with no eye set, it is checked for normal sight only.
struct Intended {
    SignalPaletteKind palette;
    std::optional<ColourDeficiency> eye;  // besides normal sight
};

TEST_F(SignalPaletteTest, EveryPaletteKeepsItsSignalsApartForTheEyesItIsFor) {
    const Intended palettes[] = {
        {SignalPaletteKind::Normal, std::nullopt},
        {SignalPaletteKind::Deuteranopia, ColourDeficiency::Deuteranopia},
        {SignalPaletteKind::Protanopia, ColourDeficiency::Protanopia},
        {SignalPaletteKind::Tritanopia, ColourDeficiency::Tritanopia},
    };
    for (const Intended& intended : palettes) {
        SCOPED_TRACE(std::string(SignalPalette::StoredName(intended.palette)));
        const SignalColours& colours = SignalPalette::Of(intended.palette);
        // Comparing with an empty list, instead of asking empty(), makes a failure print the pairs
        // that are too close.
        EXPECT_EQ(TooClose(colours, ColourDeficiency::None), std::vector<std::string>{});
        if (intended.eye) {
            EXPECT_EQ(TooClose(colours, *intended.eye), std::vector<std::string>{});
        }
    }
}

// Why the palettes are there: the shipped colours run together for each kind.
TEST_F(SignalPaletteTest, TheNormalColoursRunTogetherForEachKindOfColourBlindness) {
    // The opposite expectation: one pair under the minimum is enough for each eye. Changing the
    // normal colours so that they pass for one of these eyes would fail here.
    for (ColourDeficiency eye : {ColourDeficiency::Protanopia, ColourDeficiency::Deuteranopia, ColourDeficiency::Tritanopia})
        EXPECT_FALSE(TooClose(SignalPalette::Of(SignalPaletteKind::Normal), eye).empty()) << static_cast<int>(eye);
}

TEST_F(SignalPaletteTest, AChosenPaletteRecoloursTheSignalsAlreadyMade) {
    // The material is fetched before the palette changes and its handle kept, so the later check
    // on it proves that an existing material is recoloured, not just those fetched afterwards.
    const auto zone = WorldMaterials::Get("Zone");
    EXPECT_EQ(zone->color, SignalPalette::Of(SignalPaletteKind::Normal).zone);
    SignalPalette::Current().SetKind(SignalPaletteKind::Tritanopia);
    EXPECT_EQ(WorldMaterials::Get("Guidance")->color, SignalPalette::Of(SignalPaletteKind::Tritanopia).guidance);
    EXPECT_EQ(zone->color, SignalPalette::Of(SignalPaletteKind::Tritanopia).zone);
    EXPECT_EQ(WorldMaterials::Get("Road")->color, (Color{0.36f, 0.36f, 0.38f, 1})) << "the ground keeps its colour";
}

}  // namespace
}  // namespace game
