/*
 * Runs a Bullet raycast vehicle on the chassis of an existing Rigidbody. The constructor copies
 * the tuning and ties chassis, ray caster and vehicle together; wheels are then added, and their
 * indices follow the order of adding. Steering, engine force and brake are only stored per wheel
 * and take effect when Update steps the vehicle, which also refreshes the contacts and suspension
 * lengths read back afterwards.
 */
#include "core/physics/raycast_vehicle.h"

#include "core/physics/detail/bullet_convert.h"
#include "core/scene/engine.h"
#include "core/physics/physics_world.h"
#include "core/scene/ref.h"
#include "core/physics/rigidbody.h"
#include "core/physics/detail/wheel_raycaster.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

struct RaycastVehicle::Parts {
    Ref<Rigidbody> body;
    btRaycastVehicle::btVehicleTuning tuning;
    // Declared before the vehicle so that it is destroyed after it: the vehicle keeps a plain
    // pointer to this caster.
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

RaycastVehicle::RaycastVehicle(Rigidbody& body, const Tuning& tuning) : parts_(std::make_unique<Parts>()) {
    parts_->body = &body;
    btRaycastVehicle::btVehicleTuning& bullet = parts_->tuning;
    bullet.m_suspensionStiffness = tuning.suspensionStiffness;
    bullet.m_suspensionCompression = tuning.suspensionCompression;
    bullet.m_suspensionDamping = tuning.suspensionDamping;
    bullet.m_maxSuspensionTravelCm = tuning.maxSuspensionTravelCm;
    bullet.m_frictionSlip = tuning.frictionSlip;
    bullet.m_maxSuspensionForce = tuning.maxSuspensionForce;
    btRigidBody* chassis = body.bulletBody();
    parts_->raycaster =
        std::make_unique<WheelRaycaster>(Engine::Current().GetOrAddSystem<PhysicsWorld>().dynamicsWorld(), chassis);
    parts_->vehicle = std::make_unique<btRaycastVehicle>(bullet, chassis, parts_->raycaster.get());
    parts_->vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
}

RaycastVehicle::~RaycastVehicle() = default;

bool RaycastVehicle::BodyAlive() const { return parts_->body.get() != nullptr; }

void RaycastVehicle::AddWheel(const Wheel& wheel) {
    // Suspension points down and the axle along -x, so up cross axle, (0,1,0) x (-1,0,0), gives
    // (0,0,1), the forward axis set in the constructor.
    btWheelInfo& info = parts_->vehicle->addWheel(ToBullet(wheel.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                  wheel.restLength, wheel.radius, parts_->tuning, wheel.steered);
    info.m_rollInfluence = wheel.rollInfluence;
}

int RaycastVehicle::wheelCount() const { return parts_->vehicle->getNumWheels(); }

void RaycastVehicle::SetSteering(int wheel, float radians) { parts_->vehicle->setSteeringValue(radians, wheel); }

void RaycastVehicle::SetEngineForce(int wheel, float force) { parts_->vehicle->applyEngineForce(force, wheel); }

void RaycastVehicle::SetBrake(int wheel, float impulse) { parts_->vehicle->setBrake(impulse, wheel); }

void RaycastVehicle::Update(float deltaTime) {
    // The vehicle holds the chassis by plain pointer, so it must not be stepped once the body is
    // gone.
    if (BodyAlive()) parts_->vehicle->updateVehicle(deltaTime);
}

void RaycastVehicle::ResetSuspension() { parts_->vehicle->resetSuspension(); }

float RaycastVehicle::forwardSpeed() const {
    if (!BodyAlive()) return 0;
    // Projection onto the chassis's forward axis: velocity (3,0,4) facing +z gives 4, and
    // reversing gives a negative speed.
    return static_cast<float>(parts_->body->bulletBody()->getLinearVelocity().dot(parts_->vehicle->getForwardVector()));
}

bool RaycastVehicle::WheelOnGround(int wheel) const {
    return BodyAlive() && parts_->vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

RaycastVehicle::WheelPose RaycastVehicle::PoseOf(int wheel) const {
    const btWheelInfo& info = parts_->vehicle->getWheelInfo(wheel);
    const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
    // The wheel centre hangs from its mount by the current suspension length: mount height 1.0,
    // direction straight down and length 0.3 give 0.7.
    return {FromBullet(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength),
            static_cast<float>(info.m_steering), static_cast<float>(info.m_rotation)};
}

bool RaycastVehicle::CastGround(const Vector3& from, const Vector3& to, Vector3& hitPoint) const {
    btVehicleRaycaster::btVehicleRaycasterResult hit;
    // Uses the wheels' own caster; on a miss hitPoint keeps its old value.
    if (!parts_->raycaster->castRay(ToBullet(from), ToBullet(to), hit)) return false;
    hitPoint = FromBullet(hit.m_hitPointInWorld);
    return true;
}

}  // namespace engine
