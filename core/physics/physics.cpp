/*
 * Forwards static calls to the PhysicsWorld of the current engine and keeps no state of its own.
 * The world is looked up afresh on each call rather than cached, so the calls follow whichever
 * engine is current.
 */
#include "core/physics/physics.h"

namespace engine {

PhysicsWorld& Physics::World() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, TriggerQuery triggers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      TriggerQuery triggers) {
    // The world's query needs somewhere to write the hit; callers of this overload just want the
    // yes or no.
    RaycastHit ignored;
    return World().Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              TriggerQuery triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().IgnoreLayerCollision(layerA, layerB, ignore); }

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }

// Useful after moving objects when Bullet's state is read directly, without a query or a step in
// between.
void Physics::SyncTransforms() { World().Sync(); }

}  // namespace engine
