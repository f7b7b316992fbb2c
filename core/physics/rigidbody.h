#pragma once

#include "core/scene/component.h"
#include "core/physics/physics_action.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btCompoundShape;
class btEmptyShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { kForce, kAcceleration, kImpulse, kVelocityChange };

// Axes a body may not move or turn along (world axes), combined as flags.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Moves its game object by physics. The colliders on the object and its children (up to a
// nested Rigidbody) form one compound body. After every step the body's pose is written to the
// transform; setting the transform from game code teleports the body.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // A kinematic body is moved only by game code; switching it on stops the body dead.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Per-second damping of the linear and angular velocity, as the component engines define it.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // In the transform's local space; by default the bounding-volume weighted centre of the colliders.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // The body's pose (the transform's, as of the last step or teleport).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::kForce);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::kForce);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::kForce);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::kForce);
    // Moves the body to the pose over the next step: a kinematic body sweeps there and pushes
    // what it meets; a dynamic one is placed there keeping its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // The poses before and after the last physics step, when that step moved the body and
    // nothing has moved it since; false otherwise. For drawing between steps (MotionSmoothing).
    bool LastStep(Vector3& fromPosition, Quaternion& fromRotation, Vector3& toPosition, Quaternion& toRotation) const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Runs `step` inside every physics step from now on, for as long as the returned handle
    // and this body both live (see PhysicsAction).
    [[nodiscard]] std::unique_ptr<PhysicsAction> AddPhysicsAction(PhysicsAction::Step step);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    friend class PhysicsAction;
    friend class RaycastVehicle;

    // For the Bullet-level parts of the engine. Stable for the component's life.
    btRigidBody* bulletBody() const { return body_.get(); }

    void ApplyMassProperties();
    void ApplyDamping();
    // Where the Bullet body (its centre of mass) is for a pose of the transform.
    Vector3 BodyOrigin(const Vector3& position, const Quaternion& rotation) const;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = kFreezeNone;
    Vector3 centerOfMass_;
    bool customCenterOfMass_ = false;

    // Kept by the PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btEmptyShape> empty_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> members_;  // child shape i of the compound is members_[i]
    std::vector<PhysicsAction*> actions_;  // acting on this body, detached when it goes
    Vector3 comOffset_;               // centre of mass from the transform's origin, in its rotated frame
    bool inWorld_ = false;
    bool compoundDirty_ = true;
    uint64_t syncedVersion_ = 0;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    bool moved_ = false;  // a kinematic MovePosition to write back after the step
    Vector3 stepVelocity_;  // velocity before the current step, for collision reports
    bool awakeBeforeStep_ = false;
    // The last step that moved the body: its poses and the transform version it left.
    Vector3 stepFromPosition_;
    Quaternion stepFromRotation_;
    double steppedAt_ = -1;  // fixed time at the end of that step
    uint64_t steppedVersion_ = 0;
};

}  // namespace engine
