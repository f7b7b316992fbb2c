#include "content/terrain_tint.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A 9 x 9 grid, 2 m apart, flat at 0 but for a steep bank along its last two columns; a
// pond to the south-west whose surface is at the ground's height.
struct Ground {
    TerrainData terrain;
    std::vector<VolumeData> water{{"Pond", {-8, -1, -8}, {4, 2, 4}}};
    Ground() {
        terrain.origin = {-8, 0, -8};
        terrain.width = terrain.depth = 9;
        terrain.cellSize = 2;
        for (int z = 0; z < 9; ++z)
            for (int x = 0; x < 9; ++x) terrain.heights.push_back(x >= 7 ? 2.4f * static_cast<float>(x - 6) : 0.0f);
    }
    engine::Color At(int x, int z) const {
        return TerrainTint::Of(terrain, water, base)[static_cast<size_t>(z) * 9 + x];
    }
    engine::Color base{0.5f, 0.5f, 0.5f, 1};
};

TEST(TerrainTint, SandAtTheWaterEarthOnTheBankGrassBetween) {
    const Ground ground;
    const engine::Color shore = ground.At(0, 0), bank = ground.At(8, 4), field = ground.At(4, 8);
    // Sand is light and yellow, grass green, earth brown (more red than green).
    EXPECT_GT(shore.r, field.r + 0.3f);
    EXPECT_GT(shore.r, shore.b);
    EXPECT_GT(field.g, field.r);
    EXPECT_GT(bank.r, bank.g * 1.0f);
    EXPECT_LT(bank.g, field.g);
}

TEST(TerrainTint, IsAFactorOnTheMaterialsColour) {
    Ground ground;
    const engine::Color half = ground.At(4, 8);
    ground.base = {0.25f, 0.25f, 0.25f, 1};
    const engine::Color quarter = ground.At(4, 8);
    EXPECT_NEAR(quarter.g, half.g * 2, 1e-5f);
    EXPECT_TRUE(TerrainTint::Of(TerrainData{}, {}, ground.base).empty());
}

}  // namespace
}  // namespace game
