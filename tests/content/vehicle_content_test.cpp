/*
 * Checks the shipped vehicle and mission files by loading them through the game's own loaders and
 * measuring what comes out. Names, prices and stats are compared in list order, because a
 * vehicle's index in that list is also its stored number. A damaged copy of the files in a
 * temporary folder shows what a refusal leaves behind. Seats and doors are measured on vehicles
 * built from their templates, while the mission test uses only level data and relies on the door
 * side proved by the test before it.
 */
#include "content/game_scenes.h"
#include "content/level_data.h"
#include "content/vehicle_template_builder.h"
#include "content/world_parts.h"
#include "core/system/logger.h"
#include "core/scene/resources.h"
#include "gameplay/m_car_controller.h"
#include "tests/support/engine_fixture.h"

#include <fstream>
#include <set>
#include <tuple>

#include <unistd.h>

namespace game {
namespace {

using VehicleContentTest = engine::testing::EngineTest;

TEST_F(VehicleContentTest, EveryVehicleLoadsWithItsTemplateAPriceAndStatsOfItsOwn) {
    const GameContent content = RegisterGameScenes(engine(), ST_ASSETS_DIR);
    ASSERT_EQ(content.playersNames, VehicleNames()) << "every vehicle file loads";
    ASSERT_GE(content.vehicles.size(), 5u);
    EXPECT_EQ(content.vehicles[0].data.garage.price, 0) << "the first vehicle comes free";
    // Holds the speed, braking and handling of the vehicles seen so far. An insert reports false
    // when the same three values are already there, so two vehicles may share one or two of them
    // but not all three.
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

// Vehicles are stored by number ("Vehicle" + i, "CurrentVehicle"): a file that is refused
// must leave every other vehicle at its number.
TEST_F(VehicleContentTest, ARefusedVehicleFileKeepsItsPlaceAndMovesNoOtherVehicle) {
    // The process id keeps test runs going on at the same time out of each other's folder. A
    // folder left under the same id is removed first, so no old file is mixed in.
    const auto dir = std::filesystem::temp_directory_path() / ("st-vehicles-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const std::string& name : VehicleNames())
        std::filesystem::copy_file(std::filesystem::path(ST_ASSETS_DIR) / "vehicles" / (name + ".json"),
                                   dir / (name + ".json"));
    // The closing brace is left out, so the text is not valid JSON. The temporary stream closes at
    // the end of the statement, which puts the text on disk before Register reads it.
    std::ofstream(dir / "minibus.json", std::ios::trunc) << R"({"name": "broken")";
    engine::LogCapture capture;
    const std::vector<VehicleFile> vehicles = VehicleTemplateBuilder::Register(dir, VehicleNames());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "minibus.json: not valid JSON"));
    ASSERT_EQ(VehicleTemplateBuilder::Names(vehicles), VehicleNames());
    EXPECT_TRUE(vehicles[1].refused);
    EXPECT_EQ(engine::Resources::Load("Players/minibus"), nullptr);
    // Index 1 is the minibus, refused above; the others must load from the very places they hold
    // in VehicleNames().
    for (size_t i : {0u, 2u, 3u, 4u}) {
        SCOPED_TRACE(VehicleNames()[i]);
        EXPECT_FALSE(vehicles[i].refused);
        EXPECT_NE(engine::Resources::Load("Players/" + VehicleNames()[i]), nullptr);
    }
    EXPECT_GT(vehicles[2].data.garage.price, vehicles[0].data.garage.price) << "the schoolbus keeps its own data";
    std::filesystem::remove_all(dir);
}

TEST_F(VehicleContentTest, EverySeatedPassengerSitsInsideTheBodyAndEveryDoorIsOnTheRight) {
    const GameContent content = RegisterGameScenes(engine(), ST_ASSETS_DIR);
    ASSERT_FALSE(content.vehicles.empty());
    for (const VehicleFile& vehicle : content.vehicles) {
        SCOPED_TRACE(vehicle.name);
        engine::GameObject* root = Make("Vehicle");
        VehicleTemplateBuilder::Build(*root, vehicle);
        auto* car = root->GetComponent<M_CarController>();
        ASSERT_NE(car, nullptr);
        // bodySize is the full height, so half of it goes each way from the centre: a centre at
        // 1.5 with a height of 2 gives an underside of 0.5 and a roof of 2.5.
        const float underside = vehicle.data.bodyCenter.y - vehicle.data.bodySize.y / 2;
        const float roof = vehicle.data.bodyCenter.y + vehicle.data.bodySize.y / 2;
        ASSERT_EQ(car->animalPositions.size(), static_cast<size_t>(VehicleTemplateBuilder::kSeats));
        for (const auto& seat : car->animalPositions) {
            // The seat's world position is brought into the vehicle's own space, the space the
            // body's centre and size are given in.
            const float y = root->transform()->InverseTransformPoint(seat->position()).y;
            EXPECT_GE(y, underside) << seat->gameObject()->name();
            EXPECT_LT(y + WorldParts::kFigureSize.y, roof) << seat->gameObject()->name() << ": the head is through the roof";
        }
        ASSERT_TRUE(car->doorClosePos1);
        EXPECT_GT(car->doorClosePos1->localPosition().x, vehicle.data.bodyCenter.x) << "the door is on the right";
        engine::Object::DestroyImmediate(root);
    }
}

// Every vehicle's door is on its right (above); passengers leave the bus there.
TEST(MissionLayoutFiles, PassengersGetOffOnTheDoorSideOfTheParkedVehicle) {
    const std::filesystem::path missions = std::filesystem::path(ST_ASSETS_DIR) / "levels" / "mission";
    std::vector<std::string> names;
    ASSERT_TRUE(LoadLevelList(missions / "levels.json", names));
    for (const std::string& name : names) {
        LevelData level;
        ASSERT_TRUE(LoadLevelData(missions / (name + ".json"), level));
        // The parked vehicle's right-hand direction in world axes. The dot product with an offset
        // from the vehicle gives the metres towards that side: turned 90 degrees about the
        // vertical, right is -z, so a point 5 m along x and -3 m along z counts as 3 and passes
        // the 1 m limit. Points on the left come out negative.
        const engine::Vector3 right = level.truckUnloading.Rotation() * engine::Vector3::right();
        for (const PassengerData& passenger : level.passengers) {
            SCOPED_TRACE(name + " " + passenger.name);
            EXPECT_GT(engine::Vector3::Dot(passenger.unloadFrom.position - level.truckUnloading.position, right), 1.0f);
            EXPECT_GT(engine::Vector3::Dot(passenger.unloadTo - level.truckUnloading.position, right), 1.0f);
        }
    }
}

}  // namespace
}  // namespace game
