#include "content/environment_data.h"
#include "content/environment_scene_builder.h"
#include "content/level_data.h"
#include "content/parking_layout_builder.h"
#include "content/parking_level_data.h"
#include "platform/vehicle/heading.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_data.h"
#include "tests/support/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using platform::VehicleController;

const fs::path kAssets = ST_ASSETS_DIR;

// The real bus in the real environment of a mission level, driven by a simple steering rule
// towards one point after another, at the walking pace of a careful player.
class OffRoadDriveTest : public engine::testing::PhysicsTest {
protected:
    VehicleController* BusAtStartOf(const std::string& level) {
        LevelData data;
        EXPECT_TRUE(LoadLevelData(kAssets / "levels" / "mission" / (level + ".json"), data));
        EnvironmentData environment;
        EXPECT_TRUE(LoadEnvironmentData(
            kAssets / "environments" / (EnvironmentSceneBuilder::SceneName(data.environment) + ".json"), environment));
        EnvironmentSceneBuilder::Build(environment);
        auto bus = platform::VehicleData::Load(ST_ASSETS_DIR "/vehicles/bus.json");
        EXPECT_TRUE(bus);
        engine::GameObject* object = Make("Bus");
        object->transform()->SetPositionAndRotation(data.truckStart.position, data.truckStart.Rotation());
        auto* controller = object->AddComponent<VehicleController>();
        EXPECT_TRUE(controller->Apply(*bus));
        Steps(50);  // onto its wheels
        return controller;
    }

    // Vehicle `file` standing still at `at`, turned `yaw` degrees, on its wheels.
    VehicleController* VehicleAt(const std::string& file, Vector3 at, float yaw) {
        auto data = platform::VehicleData::Load(kAssets / "vehicles" / file);
        EXPECT_TRUE(data);
        engine::GameObject* object = Make(file.c_str());
        object->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
        auto* controller = object->AddComponent<VehicleController>();
        EXPECT_TRUE(controller->Apply(*data));
        Steps(50);
        return controller;
    }

    // Steers at `target` until the bus is within `reach` of it; false when the time runs out.
    bool DriveTo(VehicleController* bus, Vector3 target, float seconds, float reach = 3) {
        engine::Transform* body = bus->transform();
        for (int step = 0; step < static_cast<int>(seconds / 0.02f); ++step) {
            Vector3 to = target - body->position();
            to.y = 0;
            if (to.magnitude() < reach) return true;
            float wanted = std::atan2(to.x, to.z) * engine::Quaternion::kRadToDeg;
            float error = std::remainder(wanted - platform::HeadingDegrees(*body), 360.0f);
            float speed = bus->speedKmh();
            bus->SetInputs({.throttle = speed < 15 ? 1.0f : 0.0f, .brake = speed > 22 ? 0.5f : 0.0f,
                            .steer = std::clamp(error / 25, -1.0f, 1.0f)});
            Steps(1);
        }
        return false;
    }
};

TEST_F(OffRoadDriveTest, TheBusLeavesTheRoadRoundsTheLakeAndClimbsBackOntoTheEastRoad) {
    // Mission 2: east from the start, north over the grass west of the lake, along its north
    // shore and, at its north-east corner, right onto the East Road.
    VehicleController* bus = BusAtStartOf("level2");
    const std::vector<Vector3> path = {{0, 0, -60}, {5, 0, -24}, {46, 0, -22}, {60, 0, -34}, {60, 0, -10}};
    for (const Vector3& point : path) {
        SCOPED_TRACE("towards (" + std::to_string(point.x) + ", " + std::to_string(point.z) + ")");
        ASSERT_TRUE(DriveTo(bus, point, 40)) << "stuck at (" << bus->transform()->position().x << ", "
                                             << bus->transform()->position().y << ", "
                                             << bus->transform()->position().z << ")";
    }
    EXPECT_NEAR(bus->transform()->position().y, 0, 0.3f) << "back on the road's top";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Where players saw a bus stall with the throttle held: the kerb corner where mission 3 turns
// from the North Road into Church Lane for its pick-up, and the mouth of parking lot 2's bay.
// Both long vehicles start there at a standstill and get through with the throttle down.
TEST_F(OffRoadDriveTest, TheLongVehiclesGetOverTheKerbCornerAndIntoTheBayFromAStandstill) {
    for (const char* file : {"bus.json", "coach.json"}) {
        SCOPED_TRACE(file);
        {
            SCOPED_TRACE("mission 3's corner");
            EnvironmentData town;
            ASSERT_TRUE(LoadEnvironmentData(kAssets / "environments" / "offroad1.json", town));
            EnvironmentSceneBuilder::Build(town);
            // Stopped on the North Road with the nose past the corner, so the turn cuts it.
            VehicleController* bus = VehicleAt(file, {-3, 0.5f, 60}, 150);
            EXPECT_TRUE(DriveTo(bus, {0, 0, 48}, 15)) << "stuck at " << bus->transform()->position().x << ", "
                                                        << bus->transform()->position().z;
            EXPECT_TRUE(DriveTo(bus, {0, 0, 34}, 15));
        }
        TearDown();
        SetUp();
        {
            SCOPED_TRACE("lot 2's bay");
            ParkingLevelData lot;
            ASSERT_TRUE(LoadParkingLevelData(kAssets / "levels" / "parking" / "lot2.json", lot));
            ParkingLayoutBuilder::Build(*Make("Lot 2"), lot);
            // At the mouth, a little askew, the front wheels at the bay's first metre.
            VehicleController* bus = VehicleAt(file, {8, 0.5f, 15.3f}, 95);
            EXPECT_TRUE(DriveTo(bus, {22, 0, 15}, 15, 2)) << "stuck at " << bus->transform()->position().x << ", "
                                                            << bus->transform()->position().z;
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace game
