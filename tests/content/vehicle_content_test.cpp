#include "content/game_scenes.h"
#include "core/resources.h"
#include "tests/support/engine_fixture.h"

#include <set>
#include <tuple>

namespace game {
namespace {

using VehicleContentTest = engine::testing::EngineTest;

TEST_F(VehicleContentTest, EveryVehicleLoadsWithItsTemplateAPriceAndStatsOfItsOwn) {
    const GameContent content = RegisterGameScenes(engine(), ST_ASSETS_DIR);
    ASSERT_EQ(content.playersNames, VehicleNames()) << "every vehicle file loads";
    ASSERT_GE(content.vehicles.size(), 5u);
    EXPECT_EQ(content.vehicles[0].data.garage.price, 0) << "the first vehicle comes free";
    std::set<std::tuple<float, float, float>> stats;
    for (size_t i = 0; i < content.vehicles.size(); ++i) {
        const VehicleFile& vehicle = content.vehicles[i];
        SCOPED_TRACE(vehicle.name);
        EXPECT_NE(engine::Resources::Load("Players/" + vehicle.name), nullptr);
        if (i > 0) {
            EXPECT_GT(vehicle.data.garage.price, content.vehicles[i - 1].data.garage.price);
        }
        const auto& garage = vehicle.data.garage;
        EXPECT_TRUE(stats.insert({garage.speed, garage.braking, garage.handling}).second) << "stats shared with another";
    }
}

}  // namespace
}  // namespace game
