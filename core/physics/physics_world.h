#pragma once

#include "core/scene/engine.h"
#include "core/physics/raycast_hit.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btActionInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class PhysicsAction;
class Rigidbody;

enum class TriggerQuery { kCollide, kIgnore };

// The Bullet world of the running engine, stepped once per fixed step with exactly the
// fixed delta (no substeps of its own), so runs repeat exactly.
//
// Messages, delivered after each step in a fixed order (trigger exits, trigger enters,
// collision exits, collision enters; each sorted by the instance ids of the two colliders):
// - A trigger pair is a trigger collider overlapping another collider where at least one of the
//   two moves with a Rigidbody (kinematic counts), as the component engines do. Two static
//   volumes never report each other.
// - A collision pair is two solid colliders in contact, at least one on a non-kinematic body.
//   Contact lasts until the two have really parted: farther apart than kPartingDistance for
//   kPartingSeconds. A body shuddering against a wall, where Bullet loses the contact for a
//   step and finds it again, is one collision: one enter, and one exit once it drives away.
// - Each message goes to every component of the collider's object and, for a collider on a child
//   of a Rigidbody, of the body's object too, each seeing the other collider.
// - A collider that is hidden (its object or a parent deactivated), disabled or destroyed leaves
//   its pairs silently: no exit message. Shown again while still overlapping, it gets one enter
//   message, as for any new overlap. Resizing or moving a collider is no hide: pairs it keeps
//   stay quiet, pairs it loses exit as usual.
// - Layers are read when Bullet first pairs two objects; IgnoreLayerCollision re-pairs everything.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kPhysics;
    static constexpr float kPartingDistance = 0.15f;  // metres between the two
    static constexpr double kPartingSeconds = 0.25;   // that long apart
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float deltaTime) override;
    void ObjectDestroyed(GameObject* object) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, TriggerQuery triggers);
    // Every collider touching the sphere, ordered by instance id.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                         TriggerQuery triggers);

    // Brings Bullet up to date with the scene: who belongs to which body, shapes, moved transforms.
    void Sync();

    // What a Bullet object's user index says it stands for.
    static constexpr int kBulletBody = 1;      // a Rigidbody's body
    static constexpr int kBulletCollider = 2;  // a static or trigger collider's own object
    // The collider a Bullet object (and compound child index) stands for.
    static Collider* ResolveCollider(const btCollisionObject* object, int childIndex);
    bool LayersCollide(int layerA, int layerB) const;

    // Called by Collider and Rigidbody as they join, change and leave.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void MarkDirty() { structureDirty_ = true; }
    void BodyModeChanged(Rigidbody* body);  // kinematic switch: Bullet needs it re-added

private:
    friend class PhysicsAction;
    friend class RaycastVehicle;
    struct Impl;

    btDiscreteDynamicsWorld* dynamicsWorld() const;
    // Stepped by Bullet inside each step, in the order they were added.
    void AddAction(PhysicsAction* action, btActionInterface* hook);
    void RemoveAction(PhysicsAction* action, btActionInterface* hook);
    // Two colliders in contact, the one with the lower instance id first.
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
    };

    void Reconcile();
    void Place(Collider* collider, Rigidbody* body);
    void Detach(Collider* collider);
    void RebuildBody(Rigidbody* body);
    void AddBodyToWorld(Rigidbody* body);
    void RemoveBodyFromWorld(Rigidbody* body);
    void SyncPoses();
    bool SyncBodyMembers(Rigidbody* body);
    void PlaceStandalone(Collider* collider);
    void Awaken(Collider* collider);
    void WriteBack();
    void ReportPairs();
    // Those of the last step's collision pairs that lost Bullet's contact but have not yet parted.
    std::vector<Pair> StillTouching(const std::vector<Pair>& touching);
    bool WithinPartingDistance(const Pair& pair);
    void Forget(Collider* collider);
    Rigidbody* FindBody(const Collider* collider) const;
    void ReinsertAll();
    void CloseColliderHoles();

    std::unique_ptr<Impl> impl_;
    // In the order they came; a collider that leaves leaves a hole (null), so that tearing
    // down a level of many colliders stays linear, closed up once they are half the list.
    std::vector<Collider*> colliders_;
    size_t colliderHoles_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<PhysicsAction*> actions_;
    std::vector<Collider*> awakeStatics_;  // static volumes placed or moved since the last step
    std::vector<Pair> triggerPairs_;  // as of the last step, sorted
    std::vector<Pair> contactPairs_;
    struct Parting {
        Pair pair;
        double since = 0;  // fixed time they were first seen apart
    };
    std::vector<Parting> parting_;  // collision pairs apart, not yet for long enough
    std::array<uint32_t, 32> collisionMask_;
    bool structureDirty_ = false;
    // The transform hierarchy as last seen: while it holds, no collider can have changed body.
    uint64_t syncedHierarchy_ = ~uint64_t{0};
    bool hierarchyChanged_ = true;
    bool pairsStale_ = false;
};

}  // namespace engine
