/*
 * Drives a rigidbody as a raycast vehicle. Apply copies the tuning, Build makes the wheels and
 * Attach registers Step with the physics. From then on Update samples the controls into inputs_
 * once a frame, and Step turns the latest inputs_ into steering, engine and brake values at each
 * physics step. Step works on vehicle_ through a captured this, so the action is dropped before
 * the vehicle is rebuilt, disabled or destroyed.
 */
#include "platform/vehicle/vehicle_controller.h"

#include "core/physics/box_collider.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/physics/physics_action.h"
#include "core/physics/raycast_vehicle.h"
#include "core/physics/rigidbody.h"
#include "platform/vehicle/heading.h"
#include "platform/vehicle/vehicle_controls.h"

#include <algorithm>
#include <cmath>

namespace platform {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmhPerMs = 3.6f;

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

}  // namespace

// Defined here because the header only forward-declares the types its unique_ptr members delete.
VehicleController::VehicleController() = default;

VehicleController::~VehicleController() { RemoveAction(); }

engine::Rigidbody* VehicleController::body() const { return body_.get(); }

bool VehicleController::Apply(const VehicleData& data) {
    // Written as !(x > 0) so that NaN is refused along with zero and negatives. The checks come
    // before any change, which is what lets a refusal keep the old vehicle.
    if (data.wheels.empty() || !(data.mass > 0) || !(data.maxSpeedKmh > 0) || !(data.reverseSpeedKmh > 0)) {
        engine::Logger::Error("VehicleController '" + gameObject()->name() + "' cannot use vehicle '" + data.name +
                              "': it needs wheels, a mass and speed limits; keeping the vehicle it had");
        return false;
    }
    engine::GameObject* object = gameObject();
    auto* rigidbody = object->GetComponent<engine::Rigidbody>();
    if (!rigidbody) rigidbody = object->AddComponent<engine::Rigidbody>();
    auto* box = object->GetComponent<engine::BoxCollider>();
    if (!box) box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(data.bodySize);
    box->SetCenter(data.bodyCenter);
    rigidbody->SetMass(data.mass);
    rigidbody->SetCenterOfMass(data.centerOfMass);
    // Build reads both body_ and data_, so they are set before it runs.
    body_ = rigidbody;
    data_ = data;
    Build();
    if (isActiveAndEnabled()) Attach();
    return true;
}

void VehicleController::Build() {
    RemoveAction();
    const VehicleData& data = *data_;
    const int wheelCount = static_cast<int>(data.wheels.size());
    engine::RaycastVehicle::Tuning tuning;
    tuning.suspensionStiffness = data.suspension.stiffness;
    // Bullet scales spring and damper by the body's mass, per wheel: critical damping of the
    // body bouncing on all its springs is 2·sqrt(stiffness / wheels) per wheel.
    const float damper = data.suspension.damping * 2 * std::sqrt(data.suspension.stiffness / wheelCount);
    // With damping 0.3, stiffness 100 and 4 wheels this is 0.3 · 2 · √25 = 3.
    tuning.suspensionCompression = damper;
    tuning.suspensionDamping = damper;
    tuning.maxSuspensionTravelCm = data.suspension.travel * 100;
    tuning.frictionSlip = data.grip;
    tuning.maxSuspensionForce = data.mass * kGravity * 2;  // a bad landing on one wheel still holds

    vehicle_ = std::make_unique<engine::RaycastVehicle>(*body(), tuning);
    driveWheels_ = 0;
    for (const VehicleData::Wheel& wheel : data.wheels) {
        // Wheels mount on the body's centre of mass, at the top of the spring.
        const Vector3 mount = wheel.position + Vector3::up() * data.suspension.restLength - data.centerOfMass;
        // Added in the order of data.wheels, so Step can use one index for both. A wheel at y 0.5
        // with a 0.3 spring and the centre of mass at y 0.6 mounts at y 0.2.
        vehicle_->AddWheel({mount, data.suspension.restLength, wheel.radius, wheel.steer, data.suspension.rollInfluence});
        if (wheel.drive) ++driveWheels_;
    }
    steerAngle_ = 0;
}

void VehicleController::Attach() {
    engine::Rigidbody* rigidbody = body();
    if (!vehicle_ || action_ || !rigidbody) return;
    if (madeKinematic_) {
        madeKinematic_ = false;
        rigidbody->SetIsKinematic(false);
        rigidbody->SetVelocity(Vector3::zero());
        rigidbody->SetAngularVelocity(Vector3::zero());
    }
    action_ = rigidbody->AddPhysicsAction([this](float deltaTime) { Step(deltaTime); });
    vehicle_->ResetSuspension();
    rigidbody->WakeUp();
}

void VehicleController::RemoveAction() { action_.reset(); }

void VehicleController::OnEnable() {
    if (data_) Attach();
}

void VehicleController::OnDisable() {
    RemoveAction();
    engine::Rigidbody* rigidbody = body();
    // Records only a change made here: a body that was already kinematic stays so when Attach runs
    // again.
    if (data_ && rigidbody && !rigidbody->isKinematic()) {
        rigidbody->SetIsKinematic(true);
        madeKinematic_ = true;
    }
}

void VehicleController::OnDestroy() { RemoveAction(); }

void VehicleController::Update() {
    VehicleControls* source = controls.get();
    if (!source) source = GetComponent<VehicleControls>();
    if (source) inputs_ = source->Read();
    // Cleared once acted on, because inputs_ persists: without controls to refill it, one
    // SetInputs request would flip the gear every frame.
    if (inputs_.changeGear) {
        gear_ = gear_ == VehicleGear::kForward ? VehicleGear::kReverse : VehicleGear::kForward;
        inputs_.changeGear = false;
    }
}

void VehicleController::Step(float deltaTime) {
    engine::Rigidbody* rigidbody = body();
    if (!rigidbody || !data_) return;  // the body was removed: nothing left to drive
    const VehicleData& data = *data_;
    engine::RaycastVehicle& vehicle = *vehicle_;

    const float throttle = std::clamp(inputs_.throttle, 0.0f, 1.0f);
    const float brake = std::clamp(inputs_.brake, 0.0f, 1.0f);
    const float steer = std::isfinite(inputs_.steer) ? std::clamp(inputs_.steer, -1.0f, 1.0f) : 0.0f;
    // A steering angle still off zero counts as driving, so the body stays awake until the wheels
    // have straightened.
    const bool driving = throttle > 0 || brake > 0 || steer != 0 || steerAngle_ != 0;
    if (driving) rigidbody->WakeUp();
    if (rigidbody->IsSleeping()) return;  // parked and asleep: costs nothing

    const float kmh = vehicle.forwardSpeed() * kKmhPerMs;
    const float direction = gear_ == VehicleGear::kForward ? 1.0f : -1.0f;
    const float limit = gear_ == VehicleGear::kForward ? data.maxSpeedKmh : data.reverseSpeedKmh;
    // The engine fades out near the limit, so the speed settles under it instead of overshooting.
    const float taper = std::clamp((limit - kmh * direction) / (limit * speedTaper), 0.0f, 1.0f);
    // With a limit of 100 km/h and speedTaper 0.12, taper is 1 up to 88 km/h, 0.5 at 94 and 0 from
    // 100 on. The driveWheels_ test also avoids a division by zero.
    const float engineForce =
        brake > 0 || driveWheels_ == 0 ? 0.0f : throttle * data.engineForce * taper * direction / driveWheels_;
    // A wheel brakes a wheel only while no engine force drives it, as an impulse per step.
    const float brakeForce = brake > 0 ? brake * data.brakeForce : coastBrake * data.brakeForce;
    // 12000 N over 4 wheels in a 0.02 s step gives 60 N·s per wheel.
    const float brakeImpulse = brakeForce / static_cast<float>(data.wheels.size()) * deltaTime;

    const float speedShare = std::min(1.0f, std::abs(kmh) / data.maxSpeedKmh);
    // A 40° steering angle at half the top speed, with topSpeedSteer 0.35, leaves 40 · (1 - 0.65 ·
    // 0.5) = 27°.
    const float lock = data.steeringAngle * (1 + (topSpeedSteer - 1) * speedShare);
    steerAngle_ = MoveTowards(steerAngle_, steer * lock, data.steeringSpeed * deltaTime);

    for (int i = 0; i < vehicle.wheelCount(); ++i) {
        const VehicleData::Wheel& wheel = data.wheels[static_cast<size_t>(i)];
        vehicle.SetSteering(i, wheel.steer ? steerAngle_ * Quaternion::kDegToRad : 0.0f);
        vehicle.SetEngineForce(i, wheel.drive ? engineForce : 0.0f);
        vehicle.SetBrake(i, brakeImpulse);
    }
    vehicle.Update(deltaTime);
}

void VehicleController::ResetVehicle() {
    engine::Transform* t = transform();
    const Vector3 at = t->position();
    float groundY = at.y;
    Vector3 ground;
    // Looks from 3 m above to 30 m below. If nothing is hit, groundY keeps the current height and
    // the vehicle is just lifted by resetLift.
    if (vehicle_ && vehicle_->CastGround(at + Vector3::up() * 3.0f, at + Vector3::down() * 30.0f, ground)) groundY = ground.y;
    t->SetPositionAndRotation({at.x, groundY + resetLift, at.z}, Quaternion::AngleAxis(HeadingDegrees(*t), Vector3::up()));
    if (engine::Rigidbody* rigidbody = body()) {
        rigidbody->SetVelocity(Vector3::zero());
        rigidbody->SetAngularVelocity(Vector3::zero());
        rigidbody->WakeUp();
    }
    if (vehicle_) vehicle_->ResetSuspension();
    // Raised last, so listeners find the vehicle already moved and stopped.
    onReset.Invoke();
}

float VehicleController::speedKmh() const {
    engine::Rigidbody* rigidbody = body();
    if (!rigidbody) return 0;
    // Projected on the nose, so sliding sideways adds nothing; 10 m/s straight ahead reads 36.
    return Vector3::Dot(rigidbody->velocity(), rigidbody->rotation() * Vector3::forward()) * kKmhPerMs;
}

float VehicleController::currentSteer() const {
    // Measured against the full steering angle, not the lock reduced by speed: full steer held at
    // top speed settles at topSpeedSteer, not 1. The guard covers a steeringAngle of 0, which a
    // vehicle file may hold.
    return data_ && data_->steeringAngle > 0 ? steerAngle_ / data_->steeringAngle : 0.0f;
}

int VehicleController::wheelCount() const { return vehicle_ ? vehicle_->wheelCount() : 0; }

int VehicleController::wheelsOnGround() const {
    int count = 0;
    // wheelCount() is 0 without a vehicle_, so the body never dereferences null.
    for (int i = 0; i < wheelCount(); ++i)
        if (vehicle_->WheelOnGround(i)) ++count;
    return count;
}

bool VehicleController::GetWheelPose(int index, Vector3& position, Quaternion& rotation) const {
    if (index < 0 || index >= wheelCount() || !body()) return false;
    const engine::RaycastVehicle::WheelPose pose = vehicle_->PoseOf(index);
    position = pose.centre;
    // Applied right to left: the roll about the axle, then the steering, then the body's rotation.
    // With the first two swapped, the steering axis would turn with the rolling wheel.
    rotation = body()->rotation() * Quaternion::AngleAxis(pose.steering * Quaternion::kRadToDeg, Vector3::up()) *
               Quaternion::AngleAxis(pose.rotation * Quaternion::kRadToDeg, Vector3::right());
    return true;
}

}  // namespace platform
