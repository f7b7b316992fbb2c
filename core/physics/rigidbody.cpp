/*
 * Wraps a Bullet rigid body as a component whose settings and forces are turned into Bullet calls.
 * The settings are held in fields and pushed to Bullet together by ApplyMassProperties and
 * ApplyDamping, so they can be set before the body joins a world. Bullet's body origin is the
 * centre of mass, not the transform's origin, and comOffset_ converts between the two. While the
 * body is in a world, poses are read from Bullet; otherwise they come from the transform. Velocity
 * and force calls do nothing on a kinematic body, and those that act also wake it, since Bullet
 * does not integrate a sleeping one.
 */
#include "core/physics/rigidbody.h"

#include "core/physics/detail/bullet_convert.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDefaultFixedStep = 0.02f;

// The component engines damp by v / (1 + dt * drag) per step; Bullet by v * (1 - d)^dt.
btScalar ToBulletDamping(float drag) {
    // The result fits only the fixed step read here, so a changed step needs a new ApplyDamping.
    // With drag 1 and dt 0.02 it is 1 - 1.02^-50, about 0.63; Bullet then scales the velocity by
    // 0.37^0.02 = 1 / 1.02 each step, just as the drag formula does.
    Engine* engine = Engine::CurrentOrNull();
    float dt = engine ? engine->time().fixedDeltaTime : kDefaultFixedStep;
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0 - std::pow(1.0 + dt * drag, -1.0 / dt), 0.0, 1.0);
}

// Bullet multiplies forces and impulses by these factors axis by axis, so a frozen axis gets 0 and
// a free one 1.
btVector3 AxisFactors(uint32_t constraints, uint32_t x, uint32_t y, uint32_t z) {
    return {constraints & x ? 0.0f : 1.0f, constraints & y ? 0.0f : 1.0f, constraints & z ? 0.0f : 1.0f};
}

}  // namespace

// Starts on the empty shape because there are no colliders yet. The user pointer and index lead
// from a Bullet collision object back to this component, and the callback flag makes Bullet call
// the contact-added hook for its contacts.
Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>()), empty_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, empty_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsWorld::kBulletBody);
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    ApplyMassProperties();
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    // Walks a copy, so the loop stays valid even if Detach takes the action out of actions_.
    for (PhysicsAction* action : std::vector<PhysicsAction*>(actions_)) action->Detach();
    if (world_) world_->Unregister(this);
}

std::unique_ptr<PhysicsAction> Rigidbody::AddPhysicsAction(PhysicsAction::Step step) {
    // Not make_unique: the constructor is the engine's own.
    std::unique_ptr<PhysicsAction> action(
        new PhysicsAction(*this, Engine::Current().GetOrAddSystem<PhysicsWorld>(), std::move(step)));
    // The list holds a plain pointer while the caller owns the action.
    actions_.push_back(action.get());
    return action;
}

void Rigidbody::OnEnable() { Engine::Current().GetOrAddSystem<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; a refused mass leaves the old
    // one in force.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Logger::Error("Rigidbody '" + name() + "': mass must be positive, not " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    ApplyMassProperties();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (kinematic) {
        // Stopped dead, and Bullet must not derive a velocity from where it was heading.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        // Bullet works out a kinematic body's velocity from the change between the interpolation
        // transform and the current one, so they must start equal.
        body_->setInterpolationWorldTransform(body_->getWorldTransform());
        body_->clearForces();
    }
    // In a world the switch is left to the world; outside one, only the body's own properties need
    // renewing.
    if (world_) {
        world_->BodyModeChanged(this);
    } else {
        ApplyMassProperties();
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    constraints_ = constraints;
    ApplyMassProperties();
}

void Rigidbody::ApplyDamping() { body_->setDamping(ToBulletDamping(drag_), ToBulletDamping(angularDrag_)); }

// Brings the Bullet body in line with the mass, constraint, gravity and kinematic fields, and may
// be called again at any time. The order matters: setGravity multiplies by the mass that
// setMassProps has stored, and the world inertia tensor is derived from the local one.
void Rigidbody::ApplyMassProperties() {
    body_->setLinearFactor(AxisFactors(constraints_, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body_->setAngularFactor(AxisFactors(constraints_, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 marks a Bullet body static; a kinematic one is moved by us and must stay awake.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setCollisionFlags(flags);
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(1, 1, 1);
        if (compound_->getNumChildShapes() > 0) {
            // Bullet approximates a compound's inertia by that of its bounding box.
            compound_->calculateLocalInertia(mass_, inertia);
        } else {
            inertia *= mass_;  // no shape: a unit inertia per unit of mass
        }
        body_->setMassProps(mass_, inertia);
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced because plain setActivationState leaves DISABLE_DEACTIVATION in place, and a body
        // that was kinematic could then never fall asleep.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    body_->updateInertiaTensor();
    if (useGravity_ && !isKinematic_) {
        // Without the flag, Bullet's world sets its own gravity on the body when it is added, so
        // turning gravity off takes both the flag and a zero vector.
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(world_ ? ToBullet(world_->gravity()) : btVector3(0, -9.81f, 0));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    body_->activate(true);
}

Vector3 Rigidbody::velocity() const { return FromBullet(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (isKinematic_) return;
    body_->setLinearVelocity(ToBullet(velocity));
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBullet(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (isKinematic_) return;
    body_->setAngularVelocity(ToBullet(velocity));
    body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Bullet adds angular velocity × arm to the linear velocity; the arm runs from the centre of
    // mass but in world axes, despite the name "local point".
    return FromBullet(body_->getVelocityInLocalPoint(ToBullet(worldPoint - worldCenterOfMass())));
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    // Only records the wish and marks the compound stale; comOffset_ and the Bullet body are not
    // touched here.
    centerOfMass_ = local;
    customCenterOfMass_ = true;
    compoundDirty_ = true;
    if (world_) world_->MarkDirty();
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    compoundDirty_ = true;
    if (world_) world_->MarkDirty();
}

Vector3 Rigidbody::BodyOrigin(const Vector3& position, const Quaternion& rotation) const {
    // With comOffset_ (0, 1, 0) and no rotation, a transform at (2, 0, 0) puts the body at (2, 1,
    // 0); position() subtracts the same offset to get back.
    return position + rotation * comOffset_;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (inWorld_) return FromBullet(body_->getWorldTransform().getOrigin());
    Transform* t = transform();
    return t ? t->TransformPoint(centerOfMass_) : Vector3::zero();
}

Vector3 Rigidbody::position() const {
    if (!inWorld_) return transform() ? transform()->position() : Vector3::zero();
    return FromBullet(body_->getWorldTransform().getOrigin()) - rotation() * comOffset_;
}

Quaternion Rigidbody::rotation() const {
    if (!inWorld_) return transform() ? transform()->rotation() : Quaternion::identity();
    return FromBullet(body_->getWorldTransform().getRotation());
}

// Forces add up in Bullet until the step, while impulses and velocity changes act at once. For
// mass 2 and a vector of length 10, kForce accelerates by 5 and kAcceleration by 10, kImpulse adds
// a speed of 5 and kVelocityChange 10.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::kForce: body_->applyCentralForce(f); break;
        case ForceMode::kAcceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::kImpulse: body_->applyCentralImpulse(f); break;
        case ForceMode::kVelocityChange:
            // setLinearVelocity ignores the linear factor, so it is applied here to keep frozen
            // axes still.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 f = ToBullet(force);
    btVector3 arm = ToBullet(worldPoint - worldCenterOfMass());
    switch (mode) {
        case ForceMode::kForce: body_->applyForce(f, arm); break;
        case ForceMode::kAcceleration: body_->applyForce(f * mass_, arm); break;
        case ForceMode::kImpulse: body_->applyImpulse(f, arm); break;
        // The mass cancels in the linear part, but the spin gained still depends on the inertia.
        case ForceMode::kVelocityChange: body_->applyImpulse(f * mass_, arm); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::kForce: body_->applyTorque(t); break;
        case ForceMode::kImpulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::kVelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
        case ForceMode::kAcceleration: {
            // Torque = world inertia × angular acceleration.
            const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
            // Inertia is diagonal only in the body's frame, so the vector is turned into that
            // frame, scaled and turned back. An inverse inertia of 0.5 means inertia 2, so an
            // acceleration of 3 about that axis needs torque 6; an inverse of 0 gives no torque.
            btVector3 inv = body_->getInvInertiaDiagLocal();
            btVector3 diag(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
            body_->applyTorque(basis * (diag * (basis.transpose() * t)));
            break;
        }
    }
    body_->activate(true);
}

// Only stores the target, so a later call before it is used replaces it.
void Rigidbody::MovePosition(const Vector3& position) { movePosition_ = position; }

void Rigidbody::MoveRotation(const Quaternion& rotation) { moveRotation_ = rotation.normalized(); }

bool Rigidbody::LastStep(Vector3& fromPosition, Quaternion& fromRotation, Vector3& toPosition,
                         Quaternion& toRotation) const {
    const Transform* t = transform();
    // The time check fails once a later step has passed without moving the body, the version check
    // once the transform has changed since. On false the output arguments stay untouched.
    if (steppedAt_ != Engine::Current().time().fixedTime || t->version() != steppedVersion_) return false;
    fromPosition = stepFromPosition_;
    fromRotation = stepFromRotation_;
    toPosition = t->position();
    toRotation = t->rotation();
    return true;
}

bool Rigidbody::IsSleeping() const { return !body_->isActive(); }

void Rigidbody::WakeUp() { body_->activate(true); }

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    // Cleared first, or the body would carry on at its old speed when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
