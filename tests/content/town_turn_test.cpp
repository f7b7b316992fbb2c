#include "content/environment_data.h"
#include "content/environment_scene_builder.h"
#include "content/game_scenes.h"
#include "core/physics/rigidbody.h"
#include "platform/vehicle/heading.h"
#include "platform/vehicle/hold_button.h"
#include "platform/vehicle/vehicle_controls.h"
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

// The town's junction of Main Street (along x, z = 0) and the West Road (along z, x = -60),
// both 8 m wide: from Main Street at top speed, right into the West Road, as a player does
// it: braking well before the junction, holding a town speed, turning full lock and
// straightening up on the new road. The player's thumbs are the on-screen buttons, eased in
// and out as the game eases them.
constexpr float kCrossRoadX = -60;
constexpr float kNearEdgeX = -56;
constexpr float kApproachStartX = 58;  // on the East Road's junction, with the top speed
constexpr float kBrakeAtX = 20;        // 76 m before the junction: some 3 s warning at top speed
constexpr float kTurnKmh = 20;
constexpr float kDoneZ = 25;

class TownTurnTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_TRUE(LoadEnvironmentData(kAssets / "environments" / "offroad1.json", town_));
        EnvironmentSceneBuilder::Build(town_);
    }

    platform::HoldButton* Button(engine::GameObject& vehicle, const char* name) {
        return Make(name, vehicle.transform())->AddComponent<platform::HoldButton>();
    }

    // Where a wheel stands off the town's roads, in metres beyond the nearest edge (0 on a road).
    float OffRoad(const Vector3& at) const {
        float nearest = 1e9f;
        for (const VolumeData& road : town_.roads) {
            const float outX = std::abs(at.x - road.center.x) - road.size.x / 2;
            const float outZ = std::abs(at.z - road.center.z) - road.size.z / 2;
            nearest = std::min(nearest, std::hypot(std::max(outX, 0.0f), std::max(outZ, 0.0f)));
        }
        return nearest;
    }

    float WorstWheel(const VehicleController& vehicle) const {
        float worst = 0;
        for (int i = 0; i < vehicle.wheelCount(); ++i) {
            Vector3 at;
            engine::Quaternion turned;
            if (vehicle.GetWheelPose(i, at, turned)) worst = std::max(worst, OffRoad(at));
        }
        return worst;
    }

    // How far the wheels strayed from the roads when the player turns in as the front axle
    // passes `turnInX`; a large number when the vehicle never got round.
    float TurnAt(const platform::VehicleData& data, float turnInX) {
        engine::GameObject* object = Make(data.name.c_str());
        object->transform()->SetPositionAndRotation({kApproachStartX, 0.3f, 0},
                                                    engine::Quaternion::AngleAxis(-90, Vector3::up()));
        auto* vehicle = object->AddComponent<VehicleController>();
        EXPECT_TRUE(vehicle->Apply(data));
        auto* controls = object->AddComponent<platform::VehicleControls>();
        auto* race = Button(*object, "Race"), *brake = Button(*object, "Brake");
        auto* left = Button(*object, "Left"), *right = Button(*object, "Right");
        controls->raceButton = race;
        controls->brakeButton = brake;
        controls->leftButton = left;
        controls->rightButton = right;
        vehicle->controls = controls;
        Steps(25);  // onto its wheels
        object->GetComponent<engine::Rigidbody>()->SetVelocity(object->transform()->forward() * (data.maxSpeedKmh / 3.6f));
        float frontAxle = 0;
        for (const platform::VehicleData::Wheel& wheel : data.wheels) frontAxle = std::max(frontAxle, wheel.position.z);

        float worst = 0;
        bool turning = false, straight = false;
        for (int step = 0; step < 40 * 50; ++step) {
            engine::Transform* body = object->transform();
            const float front = (body->position() + body->forward() * frontAxle).x;
            const float kmh = vehicle->speedKmh();
            const bool braking = front < kBrakeAtX;
            if (front < turnInX) turning = true;
            const float heading = platform::HeadingDegrees(*body);  // 0 north, -90 west
            if (turning && std::abs(std::remainder(heading, 360.0f)) < 10) straight = true;
            float steer = 0;
            if (straight) {  // line up on the West Road's middle, a little way ahead
                const Vector3 aim = Vector3{kCrossRoadX, 0, body->position().z + 15} - body->position();
                const float error = std::remainder(std::atan2(aim.x, aim.z) * engine::Quaternion::kRadToDeg - heading, 360.0f);
                steer = error / 5;
            } else if (turning) {
                steer = 1;
            }
            race->pressing = !braking || kmh < kTurnKmh - 2;
            brake->pressing = braking && kmh > kTurnKmh;
            right->pressing = steer > 0.5f;
            left->pressing = steer < -0.5f;
            Steps(1);
            worst = std::max(worst, WorstWheel(*vehicle));
            if (straight && body->position().z > kDoneZ) break;
        }
        const bool round = straight && object->transform()->position().z > kDoneZ;
        engine::Object::DestroyImmediate(object);
        return round ? worst : 1e9f;
    }

    EnvironmentData town_;
};

TEST_F(TownTurnTest, EveryVehicleBrakedToTownSpeedTakesTheNinetyDegreeJunctionOnItsWheels) {
    for (const std::string& name : VehicleNames()) {
        SCOPED_TRACE(name);
        auto data = platform::VehicleData::Load(kAssets / "vehicles" / (name + ".json"));
        ASSERT_TRUE(data);
        // The player picks the moment to turn in; a metre either way must still do.
        std::vector<float> clean;
        std::string tried;
        for (float turnIn = kNearEdgeX + 16; turnIn >= kNearEdgeX - 2; turnIn -= 1) {
            const float strayed = TurnAt(*data, turnIn);
            tried += " " + std::to_string(static_cast<int>(turnIn)) + ":" +
                     (strayed > 100 ? std::string("never round") : std::to_string(strayed).substr(0, 4));
            if (strayed < 0.05f) clean.push_back(turnIn);
        }
        EXPECT_GE(clean.size(), 2u) << "turn-in x: metres the wheels strayed off the road:" << tried;
    }
}

}  // namespace
}  // namespace game
