#include "app/autopilot_driver.h"

#include "app/screen_button_hands.h"
#include "core/scene/game_object.h"
#include "core/navigation/nav_mesh.h"
#include "core/navigation/navigation.h"
#include "core/flow/time.h"
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

using engine::Time;
using engine::Vector3;

namespace {

constexpr float kDeceleration = 2.0f;  // m/s² planned when slowing down
constexpr float kSharpTurn = 30;       // degrees: a corner of the route the vehicle slows for
constexpr float kSteerTolerance = 1;   // degrees the wheels may stand off the angle wanted
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kReplanSeconds = 0.5f;
constexpr float kStuckSeconds = 2.5f;
constexpr float kReverseSeconds = 2.5f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance(Flat(a), Flat(b)); }

// Signed angle in degrees from `from` to `to` about the up axis; positive turns right.
float SignedAngle(Vector3 from, Vector3 to) {
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    return std::atan2(cross, dot) * 180.0f / 3.14159265f;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = Flat(b - a);
    const float length2 = ab.x * ab.x + ab.z * ab.z;
    if (length2 < 1e-6f) return a;
    const Vector3 ap = Flat(p - a);
    const float t = std::clamp((ap.x * ab.x + ap.z * ab.z) / length2, 0.0f, 1.0f);
    return a + (b - a) * t;
}

struct Axles {
    float front = 3;  // metres ahead of the origin: the steered wheels
    float rear = -3;  // the wheels that do not steer
};

Axles AxlesOf(const platform::VehicleData* data) {
    Axles axles;
    if (!data || data->wheels.empty()) return axles;
    axles.front = -std::numeric_limits<float>::max();
    axles.rear = std::numeric_limits<float>::max();
    for (const auto& wheel : data->wheels) {
        if (wheel.steer) axles.front = std::max(axles.front, wheel.position.z);
        else axles.rear = std::min(axles.rear, wheel.position.z);
    }
    if (axles.front < axles.rear) std::swap(axles.front, axles.rear);
    return axles;
}

}  // namespace

AutopilotDriver::AutopilotDriver(Transcript transcript, Speeds speeds)
    : transcript_(std::move(transcript)), speeds_(speeds), hands_(std::make_unique<ScreenButtonHands>()) {}

void AutopilotDriver::ActBy(std::unique_ptr<AutopilotHands> hands) { hands_ = std::move(hands); }

void AutopilotDriver::Say(const std::string& what) const {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%7.2f] ", Time::time());
    if (transcript_) transcript_(stamp + what);
}

bool AutopilotDriver::Press(std::string_view buttonObject) { return hands_->Press(buttonObject); }

void AutopilotDriver::DriveTo(engine::GameObject& vehicle, Vector3 target, const std::vector<Vector3>& then, float reach) {
    const Vector3 at = vehicle.transform()->position();
    const float now = Time::time();
    if (planned_.empty() || now - plannedAt_ > kReplanSeconds || Vector3::Distance(target, plannedTarget_) > 0.5f) {
        planned_.clear();
        if (auto mesh = engine::Navigation::Current()) mesh->CalculatePath(at, target, planned_);
        if (planned_.empty()) planned_ = {at, target};
        plannedTarget_ = target;
        plannedAt_ = now;
    }
    std::vector<Vector3> route = planned_;
    route.insert(route.end(), then.begin(), then.end());
    Follow(vehicle, route, reach);
}

void AutopilotDriver::DriveAlong(engine::GameObject& vehicle, const std::vector<Vector3>& route, float reach) {
    planned_.clear();
    Follow(vehicle, route, reach);
}

void AutopilotDriver::ReverseAlong(engine::GameObject& vehicle, Vector3 from, Vector3 to) {
    constexpr float kBackingSpeed = 1.8f;  // m/s
    constexpr float kAimBehind = 6;        // metres along the line behind the tail
    auto* controller = vehicle.GetComponent<platform::VehicleController>();
    if (!controller || !controller->data()) return Release();
    if (controller->gear() != platform::VehicleGear::kReverse) {
        hands_->ChangeGear();
        return Brake();
    }
    engine::Transform* body = vehicle.transform();
    const float rear = AxlesOf(controller->data()).rear;
    // In reverse the tail goes the way the wheels are turned: aim it at a point on the line
    // behind it, as a driver looking over the shoulder does.
    const Vector3 axle = body->position() + body->forward() * rear;
    const Vector3 onLine = ClosestOnSegment(from, to, axle);
    const Vector3 line = Flat(to - from).normalized();
    const Vector3 aim = onLine + line * kAimBehind;
    const float alpha = SignedAngle(Flat(body->forward()) * -1.0f, aim - axle);
    const float lock = controller->data()->steeringAngle;
    const float wanted = std::clamp(-2 * alpha, -lock / 2, lock / 2);
    const float turned = controller->currentSteer() * lock;
    const float steer = wanted - turned > kSteerTolerance ? 1.0f : (wanted - turned < -kSteerTolerance ? -1.0f : 0.0f);
    const float speed = -controller->speedKmh() / 3.6f;  // backwards
    Steer(steer, speed < kBackingSpeed ? 1.0f : 0.0f, speed > kBackingSpeed + 0.5f ? 1.0f : 0.0f);
}

void AutopilotDriver::Follow(engine::GameObject& vehicle, const std::vector<Vector3>& route, float reach) {
    if (route.empty()) return Release();
    engine::Transform* body = vehicle.transform();
    auto* controller = vehicle.GetComponent<platform::VehicleController>();
    const Vector3 at = body->position();
    const float speed = controller ? controller->speedKmh() / 3.6f : 0;
    const float lookahead = std::clamp(4 + 0.8f * std::abs(speed), 5.0f, 12.0f);

    // Where along the route the vehicle is: the closest point of its legs.
    size_t leg = 0;
    Vector3 closest = route.front();
    float best = std::numeric_limits<float>::max();
    for (size_t k = 0; k + 1 < route.size(); ++k) {
        const Vector3 candidate = ClosestOnSegment(route[k], route[k + 1], at);
        const float distance = FlatDistance(candidate, at);
        if (distance < best) {
            best = distance;
            leg = k;
            closest = candidate;
        }
    }

    // The aim `lookahead` metres on from there, the length left and how fast the corners
    // ahead may be taken.
    Vector3 aim = route.back();
    bool aimFound = false;
    float along = 0;
    float limit = speeds_.top;
    Vector3 previous = closest;
    for (size_t k = leg + 1; k < route.size(); ++k) {
        const float length = FlatDistance(previous, route[k]);
        if (!aimFound && along + length >= lookahead && length > 1e-3f) {
            aim = previous + (route[k] - previous) * ((lookahead - along) / length);
            aimFound = true;
        }
        along += length;
        previous = route[k];
        if (k + 1 < route.size() && k >= 1) {
            const float turn = std::abs(SignedAngle(route[k] - route[k - 1], route[k + 1] - route[k]));
            if (turn > kSharpTurn)
                limit = std::min(limit, speeds_.turn + std::sqrt(2 * kDeceleration * std::max(0.0f, along - 3)));
        }
    }
    limit = std::min(limit, speeds_.arrival + std::sqrt(2 * kDeceleration * std::max(0.0f, along - reach)));
    // Still turning onto the leg it is on.
    if (leg + 1 < route.size() && std::abs(SignedAngle(body->forward(), route[leg + 1] - route[leg])) > kSharpTurn)
        limit = std::min(limit, speeds_.turn);

    const float error = SignedAngle(body->forward(), aim - at);
    const float wanted = WheelAngleFor(vehicle, aim);
    const float turned = controller && controller->data() ? controller->currentSteer() * controller->data()->steeringAngle : 0;
    // The steering buttons turn the wheels at their own speed and let them come back when
    // released, so the button is held only while the wheels are short of the angle wanted.
    const float steer = wanted - turned > kSteerTolerance ? 1.0f : (wanted - turned < -kSteerTolerance ? -1.0f : 0.0f);
    const bool pushing = speed < limit - 0.3f;
    if (Stuck(vehicle, speed, pushing)) {
        Steer(reverseSteer_, 1, 0);
        return;
    }
    if (std::abs(error) > 60) limit = std::min(limit, speeds_.turn);
    Steer(steer, pushing ? 1.0f : 0.0f, speed > limit + 1 ? 1.0f : 0.0f);
    reverseSteer_ = wanted > 0 ? -1.0f : (wanted < 0 ? 1.0f : 0.0f);
}

float AutopilotDriver::WheelAngleFor(engine::GameObject& vehicle, Vector3 aim) {
    // Pure pursuit: the arc from the rear axle through the aim point, and the wheel angle
    // that drives it.
    auto* controller = vehicle.GetComponent<platform::VehicleController>();
    const platform::VehicleData* data = controller ? controller->data() : nullptr;
    const auto [front, rear] = AxlesOf(data);
    const float lock = data ? data->steeringAngle : 35;
    engine::Transform* body = vehicle.transform();
    const Vector3 axle = body->position() + body->forward() * rear;
    const float alpha = SignedAngle(body->forward(), aim - axle) / kDegrees;
    const float distance = std::max(FlatDistance(aim, axle), 1.0f);
    if (std::abs(alpha) > 1.5f) return alpha > 0 ? lock : -lock;  // behind: as hard as it goes
    const float wanted = std::atan(2 * (front - rear) * std::sin(alpha) / distance) * kDegrees;
    return std::clamp(wanted, -lock, lock);
}

bool AutopilotDriver::Stuck(engine::GameObject& vehicle, float speed, bool pushing) {
    const float now = Time::time();
    if (reverseUntil_ > 0) {
        if (now < reverseUntil_) return true;
        reverseUntil_ = -1;
        hands_->ChangeGear();
        Say("forward again");
        slowSince_ = -1;
        return false;
    }
    if (!pushing || std::abs(speed) > 0.3f) {
        slowSince_ = -1;
        return false;
    }
    if (slowSince_ < 0) slowSince_ = now;
    if (now - slowSince_ < kStuckSeconds) return false;
    const Vector3 p = vehicle.transform()->position();
    char where[96];
    std::snprintf(where, sizeof where, "stuck at (%.1f, %.1f, %.1f); backing out", p.x, p.y, p.z);
    Say(where);
    hands_->ChangeGear();
    reverseUntil_ = now + kReverseSeconds;
    planned_.clear();
    return true;
}

void AutopilotDriver::Steer(float steer, float throttle, float brake) {
    hands_->Hold({.race = throttle > 0, .brake = brake > 0, .left = steer < 0, .right = steer > 0});
}

void AutopilotDriver::Release() { Steer(0, 0, 0); }

void AutopilotDriver::Brake() { Steer(0, 0, 1); }

}  // namespace game
