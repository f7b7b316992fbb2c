#include "core/physics/box_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_data.h"
#include "tests/support/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace platform {
namespace {

using engine::Vector3;

// What a player feels of a vehicle, measured by driving it on a flat 2 km slab.
struct Handling {
    std::string name;
    float toFifty = 0;       // seconds from rest to 50 km/h
    float stopFromFifty = 0; // metres to stand still, braking hard from 50 km/h
    float circle = 0;        // metres across the circle its middle drives at full lock, walking pace
    float topSpeed = 0;      // km/h after a long straight
};

class VehicleHandlingTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground("Ground", 2000);
    }

    VehicleController* Place(const VehicleData& data, const Vector3& at) {
        engine::GameObject* object = Make("Vehicle");
        object->transform()->SetPosition(at);
        auto* vehicle = object->AddComponent<VehicleController>();
        EXPECT_TRUE(vehicle->Apply(data));
        Steps(50);  // onto its wheels
        return vehicle;
    }

    // Steps with these inputs until `done` holds or `limit` steps ran; the steps taken.
    template <typename Done>
    int DriveUntil(VehicleController* vehicle, VehicleInputs inputs, Done done, int limit) {
        vehicle->SetInputs(inputs);
        int steps = 0;
        while (steps < limit && !done()) {
            Steps(1);
            ++steps;
        }
        return steps;
    }

    Handling Measure(const VehicleData& data) {
        Handling h;
        h.name = data.name;
        VehicleController* vehicle = Place(data, {0, 0.1f, -900});
        const int toFifty = DriveUntil(vehicle, {.throttle = 1}, [&] { return vehicle->speedKmh() >= 50; }, 3000);
        h.toFifty = static_cast<float>(toFifty) * 0.02f;
        const Vector3 braking = vehicle->transform()->position();
        DriveUntil(vehicle, {.brake = 1}, [&] { return vehicle->speedKmh() < 0.5f; }, 3000);
        h.stopFromFifty = Vector3::Distance(vehicle->transform()->position(), braking);
        float fastest = 0;
        DriveUntil(vehicle, {.throttle = 1}, [&] {
            fastest = std::max(fastest, vehicle->speedKmh());
            return false;
        }, 2500);
        h.topSpeed = fastest;
        engine::Object::DestroyImmediate(vehicle->gameObject());

        // Full lock at about 8 km/h: two turns, after the first quarter, give the circle's width.
        vehicle = Place(data, {0, 0.1f, 0});
        std::vector<Vector3> path;
        for (int i = 0; i < 3000; ++i) {
            const float kmh = vehicle->speedKmh();
            vehicle->SetInputs({.throttle = kmh < 8 ? 1.0f : 0.0f, .steer = 1});
            Steps(1);
            if (i > 300) path.push_back(vehicle->transform()->position());
        }
        for (const Vector3& a : path)
            for (size_t j = 0; j < path.size(); j += 7) h.circle = std::max(h.circle, Vector3::Distance(a, path[j]));
        engine::Object::DestroyImmediate(vehicle->gameObject());
        return h;
    }
};

// Whether two figures differ by at least `share` of the larger.
bool Differ(float a, float b, float share) { return std::fabs(a - b) >= share * std::max(std::fabs(a), std::fabs(b)); }

// Every two vehicles of the garage drive differently in at least two of the four ways a
// player notices, each by 12 % or more; and each has the character the garage promises.
TEST_F(VehicleHandlingTest, EveryTwoVehiclesDifferInHowTheyDrive) {
    std::vector<Handling> all;
    for (const char* file : {"bus", "minibus", "schoolbus", "shuttle", "coach"}) {
        auto data = VehicleData::Load(std::string(ST_ASSETS_DIR "/vehicles/") + file + ".json");
        ASSERT_TRUE(data) << file;
        all.push_back(Measure(*data));
        const Handling& h = all.back();
        std::cout << std::fixed << std::setprecision(1) << std::setw(18) << h.name << ": 0-50 km/h " << h.toFifty
                  << " s, stops from 50 in " << h.stopFromFifty << " m, circle " << h.circle << " m, top "
                  << h.topSpeed << " km/h\n";
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Handling &a = all[i], &b = all[j];
            const int ways = Differ(a.toFifty, b.toFifty, 0.12f) + Differ(a.stopFromFifty, b.stopFromFifty, 0.12f) +
                             Differ(a.circle, b.circle, 0.12f) + Differ(a.topSpeed, b.topSpeed, 0.12f);
            EXPECT_GE(ways, 2) << a.name << " and " << b.name << " drive alike";
        }
    const Handling &bus = all[0], &minibus = all[1], &school = all[2], &shuttle = all[3], &coach = all[4];
    EXPECT_LT(school.toFifty, bus.toFifty) << "the school bus is the quicker of the two";
    EXPECT_LT(school.circle, bus.circle) << "and turns tighter";
    EXPECT_LT(minibus.circle, school.circle) << "the minibus turns tightest";
    for (const Handling* other : {&bus, &minibus, &school, &coach})
        EXPECT_LT(shuttle.toFifty, other->toFifty) << "the electric shuttle pulls away first";
    for (const Handling* other : {&bus, &minibus, &school, &shuttle})
        EXPECT_GT(coach.topSpeed, other->topSpeed) << "the coach is the fastest on a straight";
}

}  // namespace
}  // namespace platform
