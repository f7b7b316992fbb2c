/*
 * Drives simulated vehicles over a flat road and checks what VehicleController, its Rigidbody and
 * the parts that draw wheels and brake lamps report. The fixture loads the bus data and offers
 * helpers that build a vehicle, let it settle and step the physics while inputs are held. The
 * tests then compare poses, speeds and ground contact with the vehicle data or with values
 * measured earlier in the same run. Since the road top is at y = 0, heights read directly as
 * distance above the road.
 */
#include "core/physics/box_collider.h"
#include "core/system/logger.h"
#include "core/physics/rigidbody.h"
#include "platform/vehicle/brake_lights.h"
#include "platform/vehicle/heading.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_data.h"
#include "platform/vehicle/wheel_meshes.h"
#include "tests/support/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace platform {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A bus on a 2 km slab of road whose top is at y = 0; each frame is one 20 ms physics step.
class VehicleControllerTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground("Ground", 2000);
        auto data = VehicleData::Load(ST_ASSETS_DIR "/vehicles/bus.json");
        // A fatal failure in SetUp keeps the test body from running, so no test drives with data
        // that failed to load.
        ASSERT_TRUE(data);
        busData = *data;
    }

    VehicleController* Bus(const Vector3& at = {0, 0.1f, 0}, const Quaternion& rotation = Quaternion::identity()) {
        return Vehicle(busData, at, rotation);
    }
    VehicleController* Vehicle(const VehicleData& data, const Vector3& at = {0, 0.1f, 0},
                               const Quaternion& rotation = Quaternion::identity()) {
        engine::GameObject* bus = Make("Bus");
        bus->transform()->SetPositionAndRotation(at, rotation);
        auto* controller = bus->AddComponent<VehicleController>();
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(controller->Apply(data));
        Seconds(1);  // onto its wheels
        return controller;
    }
    // Rounded, not cut off, since a float quotient can fall just under a whole number and lose a
    // step; 0.1 s gives 5 steps.
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / 0.02f))); }
    // Drives for a while and returns the highest forward speed seen.
    float Drive(VehicleController* bus, VehicleInputs inputs, float seconds) {
        // The inputs stay set after the call returns, so later steps go on with the same pedals
        // and steering until SetInputs is called again.
        bus->SetInputs(inputs);
        // Starts below any real speed, so a drive that goes only backwards still returns its own
        // negative speed and not 0.
        float fastest = -1e9f;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) {
            Steps(1);
            fastest = std::max(fastest, bus->speedKmh());
        }
        return fastest;
    }
    static engine::Rigidbody* Body(VehicleController* bus) { return bus->GetComponent<engine::Rigidbody>(); }

    VehicleData busData;
};

TEST_F(VehicleControllerTest, ApplyBuildsTheBodyAndItRestsOnItsWheels) {
    VehicleController* bus = Bus();
    Seconds(1);
    EXPECT_FLOAT_EQ(Body(bus)->mass(), 12000);
    EXPECT_EQ(bus->GetComponent<engine::BoxCollider>()->size(), busData.bodySize);
    EXPECT_EQ(bus->wheelCount(), 4);
    EXPECT_EQ(bus->wheelsOnGround(), 4);
    // Settled a few centimetres into its springs, level and still.
    const Vector3 settled = bus->transform()->position();
    // The origin comes to rest between 3 and 13 cm below the road top, because the springs give
    // under the weight.
    EXPECT_NEAR(settled.y, -0.08f, 0.05f);
    EXPECT_GT(bus->transform()->up().y, 0.999f);
    Seconds(1);
    EXPECT_LT(Vector3::Distance(bus->transform()->position(), settled), 0.002f);
    Vector3 wheel;
    Quaternion spin;
    ASSERT_TRUE(bus->GetWheelPose(0, wheel, spin));
    EXPECT_NEAR(wheel.y, busData.wheels[0].radius, 0.02f);  // standing on the road
    // Four wheels have the indices 0 to 3, so 4 is the first one past the end and must be refused.
    EXPECT_FALSE(bus->GetWheelPose(4, wheel, spin));

    engine::LogCapture capture;
    VehicleData empty;
    empty.name = "nothing";
    // A refused Apply must leave the vehicle already built as it was, which the mass and wheel
    // count below confirm.
    EXPECT_FALSE(bus->Apply(empty));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot use vehicle 'nothing'"));
    EXPECT_FLOAT_EQ(bus->data()->mass, 12000);
    EXPECT_EQ(bus->wheelCount(), 4);
}

// Every vehicle file shipped: it stands level on all its wheels, keeps them on the road at
// full lock and stops when braked.
TEST_F(VehicleControllerTest, EveryShippedVehicleStandsTurnsAtFullLockAndStops) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ST_ASSETS_DIR "/vehicles")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        auto data = VehicleData::Load(entry.path());
        ASSERT_TRUE(data);
        VehicleController* vehicle = Vehicle(*data);
        const int wheels = static_cast<int>(data->wheels.size());
        EXPECT_EQ(vehicle->wheelsOnGround(), wheels);
        EXPECT_GT(vehicle->transform()->up().y, 0.999f);
        for (float steer : {1.0f, -1.0f}) {
            // Keeps the worst lean of the whole turn, as a vehicle may tip and recover before the
            // last step. An up.y of 0.95 is a lean of about 18 degrees.
            float lowestUp = 1;
            vehicle->SetInputs({.throttle = 1, .steer = steer});
            // Six seconds for each lock. The vehicle is not reset in between, so the left turn
            // begins at speed out of a full right turn.
            for (int i = 0; i < 300; ++i) {
                Steps(1);
                lowestUp = std::min(lowestUp, vehicle->transform()->up().y);
            }
            EXPECT_GT(lowestUp, 0.95f) << "steer " << steer;
            EXPECT_EQ(vehicle->wheelsOnGround(), wheels) << "steer " << steer;
        }
        Drive(vehicle, {.brake = 1}, 5);
        EXPECT_NEAR(vehicle->speedKmh(), 0.0f, 0.5f);
        // Removed at once, because the next file's vehicle is placed on the same starting spot.
        engine::Object::DestroyImmediate(vehicle->gameObject());
    }
    // Without a minimum count, a folder holding no vehicle files would skip the loop and let the
    // test pass.
    EXPECT_GE(files, 5);
}

TEST_F(VehicleControllerTest, RaceReachesSpeedUnderTheLimitAndBrakeStops) {
    VehicleController* bus = Bus();
    const float fastest = Drive(bus, {.throttle = 1}, 25);
    // The highest speed of the run is held against the limit and the final speed against 97 % of
    // it, so neither an overshoot on the way nor a bus that stays too slow gets through.
    EXPECT_LE(fastest, busData.maxSpeedKmh);
    EXPECT_GT(bus->speedKmh(), busData.maxSpeedKmh * 0.97f);
    EXPECT_GT(bus->transform()->position().z, 300.0f);  // forward is +z
    EXPECT_NEAR(bus->transform()->position().x, 0.0f, 0.5f);

    Drive(bus, {.brake = 1}, 5);
    EXPECT_NEAR(bus->speedKmh(), 0.0f, 0.5f);
    const Vector3 stopped = bus->transform()->position();
    Drive(bus, {}, 2);
    EXPECT_LT(Vector3::Distance(bus->transform()->position(), stopped), 0.05f);  // coasting brake holds it
}

TEST_F(VehicleControllerTest, SteeringTurnsTheWayAsked) {
    struct Case {
        float steer;
        float minHeading, maxHeading;  // degrees after four seconds
    } cases[] = {{-1, -180, -20}, {0, -0.5f, 0.5f}, {1, 20, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steer);
        VehicleController* bus = Bus();
        Drive(bus, {.throttle = 0.5f, .steer = c.steer}, 4);
        const float heading = HeadingDegrees(*bus->transform());
        EXPECT_GT(heading, c.minHeading);
        EXPECT_LT(heading, c.maxHeading);
        // Both comparisons must be false for steer 0, which keeps the steering within 0.1 of the
        // middle.
        EXPECT_EQ(bus->currentSteer() > 0.1f, c.steer > 0);
        EXPECT_EQ(bus->currentSteer() < -0.1f, c.steer < 0);
        EXPECT_GT(bus->transform()->up().y, 0.99f);
        engine::Object::DestroyImmediate(bus->gameObject());
    }
}

// The drawn wheels, laid on their sides as cylinders are, follow the physics wheels: at
// their places, rolling, the steered ones turned the way the bus turns.
TEST_F(VehicleControllerTest, DrawnWheelsRollAtTheirPlacesAndTheFrontOnesSteer) {
    VehicleController* bus = Bus();
    auto* drawn = bus->gameObject()->AddComponent<WheelMeshes>();
    const Quaternion onItsSide = Quaternion::Euler(0, 0, 90);
    for (size_t k = 0; k < busData.wheels.size(); ++k) {
        engine::GameObject* wheel = engine::GameObject::Create("Wheel " + std::to_string(k), bus->transform());
        wheel->transform()->SetLocalRotation(onItsSide);
        // Pushed in the order of busData.wheels, since the checks below use one index for the
        // drawn wheel and its data.
        drawn->wheels.push_back(wheel->transform());
    }
    Seconds(0.1f);
    // What the physics wheel's turn does to a direction of the wheel, its side-lying taken off.
    auto turned = [&](size_t k, Vector3 axis) { return drawn->wheels[k]->localRotation() * (onItsSide.Inverse() * axis); };
    // The drawn rotation is the wheel's turn applied after the side-lying, so undoing the
    // side-lying first leaves the turn alone. The up direction serves as a spoke, which moves when
    // the wheel rolls.
    const Vector3 spokeBefore = turned(2, Vector3::up());
    Drive(bus, {.throttle = 0.6f, .steer = 1}, 1.5f);
    for (size_t k = 0; k < busData.wheels.size(); ++k) {
        SCOPED_TRACE(k);
        const Vector3 at = drawn->wheels[k]->localPosition();
        EXPECT_NEAR(at.x, busData.wheels[k].position.x, 0.05f);
        EXPECT_NEAR(at.z, busData.wheels[k].position.z, 0.05f);
        // Height gets the whole spring travel as extra room, because the wheel moves up and down
        // with its suspension while x and z stay put.
        EXPECT_NEAR(at.y, busData.wheels[k].position.y, busData.suspension.travel + 0.05f);
        // The axle is untouched by rolling; steering right swings its right end back.
        const float axleBack = -turned(k, Vector3::right()).z;
        // The value is the sine of the steering angle, so 0.2 asks for a turn of more than about
        // 11.5 degrees.
        if (busData.wheels[k].steer) EXPECT_GT(axleBack, 0.2f) << "turned right with the steering";
        else EXPECT_NEAR(axleBack, 0, 0.02f);
    }
    EXPECT_GT((turned(2, Vector3::up()) - spokeBefore).magnitude(), 0.1f) << "the rear wheel rolled";
}

TEST_F(VehicleControllerTest, BrakeLampsShineWhileTheDriverBrakesAndGoDarkAgain) {
    VehicleController* bus = Bus();
    auto* lights = bus->gameObject()->AddComponent<BrakeLights>();
    const engine::Color dark{0.5f, 0.05f, 0.05f, 1};
    lights->lamps.push_back(std::make_shared<engine::Material>("lamp"));
    lights->lamps[0]->color = dark;
    Drive(bus, {.throttle = 1}, 1);
    EXPECT_EQ(lights->lamps[0]->color, dark) << "dark while driving";
    Drive(bus, {.brake = 1}, 0.2f);
    EXPECT_EQ(lights->lamps[0]->color, lights->lit);
    // With no pedal held the bus slows by its coasting brake, and that must not light the lamps.
    Drive(bus, {}, 0.2f);
    EXPECT_EQ(lights->lamps[0]->color, dark);
}

TEST_F(VehicleControllerTest, ReverseGearDrivesBackwardsUnderItsOwnLimit) {
    VehicleController* bus = Bus();
    // 0.02 s is exactly one physics step, enough for the controller to take the request.
    Drive(bus, {.changeGear = true}, 0.02f);
    EXPECT_EQ(bus->gear(), VehicleGear::kReverse);
    EXPECT_FALSE(bus->inputs().changeGear);  // taken once, not every frame

    // Reverse speeds are negative, so the fastest one is the minimum. With a limit of 20 km/h, the
    // bus would have to end below -18 and never pass -20.
    float fastest = 0;
    bus->SetInputs({.throttle = 1});
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        fastest = std::min(fastest, bus->speedKmh());
    }
    EXPECT_LT(bus->speedKmh(), -busData.reverseSpeedKmh * 0.9f);
    EXPECT_GE(fastest, -busData.reverseSpeedKmh);
    EXPECT_LT(bus->transform()->position().z, -20.0f);

    Drive(bus, {.changeGear = true}, 0.02f);
    EXPECT_EQ(bus->gear(), VehicleGear::kForward);
    // The bus is still rolling backwards when the gear changes, so these six seconds must first
    // use up that speed and then build more than 10 km/h forwards.
    Drive(bus, {.throttle = 1}, 6);
    EXPECT_GT(bus->speedKmh(), 10.0f);
}

TEST_F(VehicleControllerTest, ResetPutsAVehicleLyingOnItsSideBackOnItsWheels) {
    // Rolled over onto its side, heading 30°.
    VehicleController* bus = Bus({5, 2, 7}, Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(90, Vector3::forward()));
    Seconds(3);
    // If the bus had righted itself while falling, the reset below would prove nothing, so the
    // test stops here.
    ASSERT_LT(std::abs(bus->transform()->up().y), 0.2f);
    const Vector3 lying = bus->transform()->position();
    // Measured after the fall, as landing may have turned the bus away from the 30 degrees it was
    // given.
    const float heading = HeadingDegrees(*bus->transform());

    bus->ResetVehicle();
    // Read without a step in between: the reset has to move the body and clear its velocities by
    // the time it returns.
    const Vector3 reset = bus->transform()->position();
    EXPECT_GT(bus->transform()->up().y, 0.9999f);
    EXPECT_FLOAT_EQ(reset.x, lying.x);
    EXPECT_FLOAT_EQ(reset.z, lying.z);
    EXPECT_NEAR(reset.y, bus->resetLift, 1e-4f);  // just above the road
    EXPECT_NEAR(HeadingDegrees(*bus->transform()), heading, 0.01f);
    EXPECT_EQ(Body(bus)->velocity(), Vector3::zero());
    EXPECT_EQ(Body(bus)->angularVelocity(), Vector3::zero());

    Seconds(2);
    EXPECT_GT(bus->transform()->up().y, 0.999f);
    EXPECT_EQ(bus->wheelsOnGround(), 4);
    EXPECT_NEAR(bus->transform()->position().x, lying.x, 0.05f);
    EXPECT_NEAR(bus->transform()->position().z, lying.z, 0.05f);
}

TEST_F(VehicleControllerTest, SwitchedOffItCanBeCarriedAndOnAgainItDrivesFromThere) {
    VehicleController* bus = Bus();
    Drive(bus, {.throttle = 1}, 3);
    ASSERT_GT(bus->speedKmh(), 10.0f);

    bus->SetEnabled(false);  // race still held
    // A kinematic body is not moved by gravity or forces, so the bus can be carried by its
    // parent's transform.
    EXPECT_TRUE(Body(bus)->isKinematic());
    const Vector3 parked = bus->transform()->position();
    Seconds(1);
    EXPECT_EQ(bus->speedKmh(), 0.0f);
    EXPECT_EQ(bus->transform()->position(), parked);

    // A ferry takes it 50 m to the side and turns it to face +x.
    engine::GameObject* ferry = Make("Ferry");
    ferry->transform()->SetPosition(parked);
    bus->transform()->SetParent(ferry->transform());
    for (int i = 1; i <= 50; ++i) {
        // One metre and 1.8 degrees a step make 50 m and 90 degrees after 50 steps. The ferry
        // started at the bus's own position, so its turning does not swing the bus sideways.
        ferry->transform()->SetPositionAndRotation(parked + Vector3{static_cast<float>(i), 0, 0},
                                                   Quaternion::AngleAxis(1.8f * static_cast<float>(i), Vector3::up()));
        Steps(1);
    }
    const Vector3 landed = parked + Vector3{50, 0, 0};
    EXPECT_LT(Vector3::Distance(bus->transform()->position(), landed), 1e-3f);
    EXPECT_NEAR(HeadingDegrees(*bus->transform()), 90.0f, 0.01f);

    // Detaching must keep the world pose, or the bus would not wake up at the landing place.
    bus->transform()->SetParent(nullptr);
    bus->SetEnabled(true);
    EXPECT_FALSE(Body(bus)->isKinematic());
    Steps(1);
    EXPECT_LT(Vector3::Distance(bus->transform()->position(), landed), 0.05f);  // woke up where it was left
    Drive(bus, {.throttle = 1}, 3);
    EXPECT_GT(bus->speedKmh(), 10.0f);
    EXPECT_GT(bus->transform()->position().x, landed.x + 5);  // along its new heading
    EXPECT_NEAR(bus->transform()->position().z, landed.z, 0.5f);
}

TEST_F(VehicleControllerTest, ControllerOrBodyCanGoFirstWhileDriving) {
    // The controller gone: the body coasts on without its wheels' drive.
    VehicleController* bus = Bus();
    Drive(bus, {.throttle = 1}, 3);
    engine::Rigidbody* body = Body(bus);
    // Taken from the body in metres per second, because the controller and its speedKmh are about
    // to go.
    const float speed = Vector3::Dot(body->velocity(), bus->transform()->forward());
    // Only the component is destroyed; its game object and body live on, and from here they are
    // reached through body, not bus.
    engine::Object::Destroy(bus);
    Seconds(1);
    EXPECT_EQ(body->gameObject()->GetComponent<VehicleController>(), nullptr);
    EXPECT_LT(Vector3::Dot(body->velocity(), body->transform()->forward()), speed);

    // The body gone: the controller keeps answering, as a vehicle without ground.
    VehicleController* second = Bus({20, 0.1f, 0});
    Drive(second, {.throttle = 1}, 1);
    // Shows that the wheels did touch the road, so the count of 0 after the body is gone means a
    // change.
    ASSERT_EQ(second->wheelsOnGround(), 4);
    engine::Object::Destroy(Body(second));
    Drive(second, {.throttle = 1}, 1);
    EXPECT_EQ(second->speedKmh(), 0.0f);
    EXPECT_EQ(second->wheelsOnGround(), 0);
    Vector3 position;
    Quaternion rotation;
    // Wheel 0 exists in the data, yet without a body it has no pose to give.
    EXPECT_FALSE(second->GetWheelPose(0, position, rotation));
    second->ResetVehicle();
    EXPECT_NEAR(second->transform()->position().y, second->resetLift, 1e-4f);  // still finds the road
}

}  // namespace
}  // namespace platform
