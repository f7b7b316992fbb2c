#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"
#include "content/game_scenes.h"
#include "gameplay/m_car_controller.h"
#include "tests/app/registered_game.h"

#include <string>

namespace game::testing {
namespace {

struct Run {
    const char* name;
    bool parking;
    int level;  // 0 first
};

// Every vehicle of the garage can play both modes: a town mission with a corner on each leg,
// a countryside mission over the bridge lanes, and lots with a side bay, a U-turn and a lane
// to reverse down.
class EveryVehicleThreads : public RegisteredGame, public ::testing::WithParamInterface<Run> {};

TEST_P(EveryVehicleThreads, CompletesTheLevel) {
    for (int vehicle = 0; vehicle < static_cast<int>(VehicleNames().size()); ++vehicle) {
        SCOPED_TRACE(VehicleNames()[static_cast<size_t>(vehicle)]);
        std::vector<std::string> transcript;
        auto print = [&](const std::string& line) { transcript.push_back(line); };
        const LevelRunResult result = GetParam().parking ? ParkingAutopilot(*engine_, print).Run(GetParam().level, vehicle)
                                                         : MissionAutopilot(*engine_, print).Run(GetParam().level, vehicle);
        EXPECT_TRUE(result.complete) << result.reason << "\n" << ::testing::PrintToString(transcript);
        if (GetParam().parking && M_CarController::instance) {
            EXPECT_EQ(M_CarController::instance->count, 0) << "barriers touched";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, EveryVehicleThreads,
                         ::testing::Values(Run{"TownMission", false, 0}, Run{"CountryMission", false, 6},
                                           Run{"SideBay", true, 5}, Run{"UTurn", true, 8}, Run{"BackIn", true, 12}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::testing
