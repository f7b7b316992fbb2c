/*
 * Drives a vehicle on Bullet's raycast vehicle. Apply checks the data, sets up the rigidbody and
 * box and builds the physics side, which is an action of the physics world while the component is
 * enabled. Update keeps the latest inputs and the gear once a frame, while Step runs on the
 * world's own time steps and turns them into steering, engine force and brake for the wheels.
 * Bullet's objects hold raw pointers to one another, so the action has to leave the world before
 * they are rebuilt or destroyed.
 */
#include "platform/vehicle_controller.h"

#include "core/box_collider.h"
#include "core/bullet_convert.h"
#include "core/engine.h"
#include "core/game_object.h"
#include "core/logger.h"
#include "core/physics_world.h"
#include "core/rigidbody.h"
#include "platform/heading.h"
#include "platform/vehicle_controls.h"
#include "platform/vehicle_raycaster.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

namespace platform {

using engine::FromBullet;
using engine::Quaternion;
using engine::ToBullet;
using engine::Vector3;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmhPerMs = 3.6f;

// Lands exactly on the target instead of swinging around it: from 0 towards -5 with a maxDelta of
// 2 it gives -2, -4, -5. Step relies on this, as it compares the steering angle with 0 to let a
// parked vehicle sleep.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

}  // namespace

// The Bullet side: the raycast vehicle, stepped by the world as one of its actions.
struct VehicleController::Physics : btActionInterface {
    explicit Physics(VehicleController& owner_) : owner(owner_) {}

    void updateAction(btCollisionWorld* /*world*/, btScalar step) override { owner.Step(static_cast<float>(step)); }
    void debugDraw(btIDebugDraw* /*drawer*/) override {}

    VehicleController& owner;
    // Declared before the vehicle, which keeps a raw pointer to it: members are destroyed in
    // reverse order, so the vehicle goes first.
    std::unique_ptr<VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btDynamicsWorld* world = nullptr;  // the world it is an action of, if any
    // The engine force is split evenly between these; Step gives no force when there are none.
    int driveWheels = 0;
};

VehicleController::VehicleController() = default;

// The world must drop its pointer to the action before physics_ is freed.
VehicleController::~VehicleController() { RemoveAction(); }

engine::Rigidbody* VehicleController::body() const { return body_.get(); }

// All checks come before the first change, so refused data leaves the current vehicle working. On
// a disabled object the vehicle is only built; OnEnable attaches it later.
bool VehicleController::Apply(const VehicleData& data) {
    // Written as !(x > 0) so that a NaN is refused too.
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
    // The old action must be out of the world before the next assignment to physics_ destroys it.
    RemoveAction();
    const VehicleData& data = *data_;
    physics_ = std::make_unique<Physics>(*this);
    btRigidBody* chassis = body()->bulletBody();
    physics_->raycaster = std::make_unique<VehicleRaycaster>(
        engine::Engine::Current().GetOrAddSystem<engine::PhysicsWorld>().dynamicsWorld(), chassis);

    const int wheelCount = static_cast<int>(data.wheels.size());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = data.suspension.stiffness;
    // Bullet scales spring and damper by the body's mass, per wheel: critical damping of the
    // body bouncing on all its springs is 2·sqrt(stiffness / wheels) per wheel.
    const float damper = data.suspension.damping * 2 * std::sqrt(data.suspension.stiffness / wheelCount);
    // With damping 0.5, stiffness 36 and 4 wheels this is 0.5 * 2 * sqrt(9) = 3, the same for
    // compression and rebound.
    tuning.m_suspensionCompression = damper;
    tuning.m_suspensionDamping = damper;
    tuning.m_maxSuspensionTravelCm = data.suspension.travel * 100;
    tuning.m_frictionSlip = data.grip;
    tuning.m_maxSuspensionForce = data.mass * kGravity * 2;  // a bad landing on one wheel still holds

    auto& vehicle = physics_->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, physics_->raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    physics_->driveWheels = 0;
    for (const VehicleData::Wheel& wheel : data.wheels) {
        // Bullet mounts wheels on the body's centre of mass, at the top of the spring.
        const Vector3 mount = wheel.position + Vector3::up() * data.suspension.restLength - data.centerOfMass;
        // At rest length the wheel's centre comes back to the position in the data. With y 0.3,
        // rest length 0.4 and centre of mass 0.5 the mount is at 0.2; 0.4 below that is -0.2 from
        // the centre of mass, which is 0.3 on the object.
        btWheelInfo& info = vehicle->addWheel(ToBullet(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              data.suspension.restLength, wheel.radius, tuning, wheel.steer);
        info.m_rollInfluence = data.suspension.rollInfluence;
        if (wheel.drive) ++physics_->driveWheels;
    }
    steerAngle_ = 0;
}

// Does nothing when already attached, so Apply and OnEnable can both call it without adding the
// action twice.
void VehicleController::Attach() {
    engine::Rigidbody* rigidbody = body();
    if (!physics_ || physics_->world || !rigidbody) return;
    // Undoes only the kinematic state that OnDisable set; a body made kinematic elsewhere stays
    // so. It starts again from rest.
    if (madeKinematic_) {
        madeKinematic_ = false;
        rigidbody->SetIsKinematic(false);
        rigidbody->SetVelocity(Vector3::zero());
        rigidbody->SetAngularVelocity(Vector3::zero());
    }
    physics_->world = engine::Engine::Current().GetOrAddSystem<engine::PhysicsWorld>().dynamicsWorld();
    physics_->world->addAction(physics_.get());
    // Puts the springs back at rest length, so the first step doesn't push with a compression left
    // from before.
    physics_->vehicle->resetSuspension();
    rigidbody->WakeUp();
}

// Clears the world pointer, so repeated calls from disabling, destroying and rebuilding do nothing
// more.
void VehicleController::RemoveAction() {
    if (!physics_ || !physics_->world) return;
    // The world may already be gone when the engine shuts down.
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    auto* world = engine ? engine->GetSystem<engine::PhysicsWorld>() : nullptr;
    // The stored pointer is followed only if the current physics system still has that very world;
    // otherwise it may point to a destroyed one.
    if (world && world->dynamicsWorld() == physics_->world) physics_->world->removeAction(physics_.get());
    physics_->world = nullptr;
}

void VehicleController::OnEnable() {
    if (data_) Attach();
}

// Without its action the vehicle has no suspension to hold it up, so the body is made kinematic
// and stays where it is instead of dropping. The flag records that it was done here, for Attach to
// undo.
void VehicleController::OnDisable() {
    RemoveAction();
    engine::Rigidbody* rigidbody = body();
    if (data_ && rigidbody && !rigidbody->isKinematic()) {
        rigidbody->SetIsKinematic(true);
        madeKinematic_ = true;
    }
}

void VehicleController::OnDestroy() { RemoveAction(); }

// The assigned controls win over a VehicleControls on the same object. With neither, the last
// inputs stay in force.
void VehicleController::Update() {
    VehicleControls* source = controls.get();
    if (!source) source = GetComponent<VehicleControls>();
    if (source) inputs_ = source->Read();
    if (inputs_.changeGear) {
        gear_ = gear_ == VehicleGear::kForward ? VehicleGear::kReverse : VehicleGear::kForward;
        // Cleared once used, so one request flips the gear once even if no source overwrites
        // inputs_ next frame.
        inputs_.changeGear = false;
    }
}

// Works on the inputs Update stored last, so several physics steps in one frame share the same
// inputs.
void VehicleController::Step(float deltaTime) {
    engine::Rigidbody* rigidbody = body();
    if (!rigidbody || !data_) return;  // the body was removed: nothing left to drive
    const VehicleData& data = *data_;
    btRaycastVehicle& vehicle = *physics_->vehicle;
    btRigidBody* chassis = rigidbody->bulletBody();

    const float throttle = std::clamp(inputs_.throttle, 0.0f, 1.0f);
    const float brake = std::clamp(inputs_.brake, 0.0f, 1.0f);
    // std::clamp lets a NaN through, so a steer value that isn't finite counts as straight ahead.
    const float steer = std::isfinite(inputs_.steer) ? std::clamp(inputs_.steer, -1.0f, 1.0f) : 0.0f;
    // A steering angle not yet back at 0 counts as driving, so the body is kept awake until the
    // wheels have straightened.
    const bool driving = throttle > 0 || brake > 0 || steer != 0 || steerAngle_ != 0;
    if (driving) chassis->activate();
    if (!chassis->isActive()) return;  // parked and asleep: costs nothing

    // Signed: negative while the vehicle rolls backwards, whatever the gear.
    const float kmh = static_cast<float>(chassis->getLinearVelocity().dot(vehicle.getForwardVector())) * kKmhPerMs;
    const float direction = gear_ == VehicleGear::kForward ? 1.0f : -1.0f;
    // With a limit of 100 and a speedTaper of 0.1 the engine pulls fully up to 90 km/h, at half
    // force at 95 and not at all from 100. Rolling against the gear makes the share exceed 1,
    // which the clamp turns into full force.
    const float limit = gear_ == VehicleGear::kForward ? data.maxSpeedKmh : data.reverseSpeedKmh;
    // The engine fades out near the limit, so the speed settles under it instead of overshooting.
    const float taper = std::clamp((limit - kmh * direction) / (limit * speedTaper), 0.0f, 1.0f);
    const float engineForce =
        brake > 0 || physics_->driveWheels == 0 ? 0.0f : throttle * data.engineForce * taper * direction / physics_->driveWheels;
    // Bullet brakes a wheel only while no engine force drives it, as an impulse per step.
    const float brakeForce = brake > 0 ? brake * data.brakeForce : coastBrake * data.brakeForce;
    // A brake force of 12000 over 4 wheels in a 0.02 s step is an impulse of 60 per wheel.
    const float brakeImpulse = brakeForce / static_cast<float>(data.wheels.size()) * deltaTime;

    const float speedShare = std::min(1.0f, std::abs(kmh) / data.maxSpeedKmh);
    // The lock narrows with speed, down to topSpeedSteer of the full angle. With 40 degrees and a
    // topSpeedSteer of 0.25, half the top speed gives 40 * (1 - 0.75 * 0.5) = 25 degrees.
    const float lock = data.steeringAngle * (1 + (topSpeedSteer - 1) * speedShare);
    steerAngle_ = MoveTowards(steerAngle_, steer * lock, data.steeringSpeed * deltaTime);

    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        const VehicleData::Wheel& wheel = data.wheels[static_cast<size_t>(i)];
        // Bullet takes radians; steerAngle_ is kept in degrees. Wheels without steering or drive
        // are given 0 explicitly.
        vehicle.setSteeringValue(wheel.steer ? steerAngle_ * Quaternion::kDegToRad : 0.0f, i);
        vehicle.applyEngineForce(wheel.drive ? engineForce : 0.0f, i);
        vehicle.setBrake(brakeImpulse, i);
    }
    // Comes last because it casts the wheel rays and applies suspension and friction with the
    // values just set.
    vehicle.updateVehicle(deltaTime);
}

// Sets the vehicle upright at the same x and z, keeping only its heading. The ground is searched
// from 3 above to 30 below, so from y 2 the ray runs from 5 to -28; with no hit the current height
// is used.
void VehicleController::ResetVehicle() {
    engine::Transform* t = transform();
    const Vector3 at = t->position();
    float groundY = at.y;
    if (physics_) {
        btVehicleRaycaster::btVehicleRaycasterResult hit;
        if (physics_->raycaster->castRay(ToBullet(at + Vector3::up() * 3.0f), ToBullet(at + Vector3::down() * 30.0f), hit))
            groundY = static_cast<float>(hit.m_hitPointInWorld.y());
    }
    t->SetPositionAndRotation({at.x, groundY + resetLift, at.z}, Quaternion::AngleAxis(HeadingDegrees(*t), Vector3::up()));
    if (engine::Rigidbody* rigidbody = body()) {
        rigidbody->SetVelocity(Vector3::zero());
        rigidbody->SetAngularVelocity(Vector3::zero());
        rigidbody->WakeUp();
    }
    if (physics_) physics_->vehicle->resetSuspension();
    // Raised last, so listeners find the vehicle already in its new pose and at rest.
    onReset.Invoke();
}

// Taken from the rigidbody rather than the raycast vehicle; negative when moving backwards, 0
// without a body.
float VehicleController::speedKmh() const {
    engine::Rigidbody* rigidbody = body();
    if (!rigidbody) return 0;
    return Vector3::Dot(rigidbody->velocity(), rigidbody->rotation() * Vector3::forward()) * kKmhPerMs;
}

// A share of the full steeringAngle, not of the lock narrowed by speed: 25 degrees out of 40 reads
// 0.625 even at full steer.
float VehicleController::currentSteer() const {
    return data_ && data_->steeringAngle > 0 ? steerAngle_ / data_->steeringAngle : 0.0f;
}

int VehicleController::wheelCount() const { return physics_ ? physics_->vehicle->getNumWheels() : 0; }

// Contacts are those of the last physics step.
int VehicleController::wheelsOnGround() const {
    int count = 0;
    for (int i = 0; i < wheelCount(); ++i)
        if (physics_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++count;
    return count;
}

// Gives a world pose. On false both outputs are left untouched.
bool VehicleController::GetWheelPose(int index, Vector3& position, Quaternion& rotation) const {
    if (index < 0 || index >= wheelCount() || !body()) return false;
    // From the last step's ray; Bullet's own wheel transform update would clear the contact state.
    const btWheelInfo& info = physics_->vehicle->getWheelInfo(index);
    const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
    // The wheel's centre: from the top of the spring, along the ray by the spring's current
    // length.
    position = FromBullet(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength);
    // The roll about the axle applies first and the steering second, so the axle itself turns with
    // the steering.
    rotation = body()->rotation() * Quaternion::AngleAxis(static_cast<float>(info.m_steering) * Quaternion::kRadToDeg, Vector3::up()) *
               Quaternion::AngleAxis(static_cast<float>(info.m_rotation) * Quaternion::kRadToDeg, Vector3::right());
    return true;
}

}  // namespace platform
