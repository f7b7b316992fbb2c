#pragma once

#include "core/physics/physics_world.h"
#include "core/physics/raycast_hit.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;

// Game code's door to the running engine's PhysicsWorld (created on first use).
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within maxDistance whose layer is in layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                        TriggerQuery triggers = TriggerQuery::kCollide);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::kCollide);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                                                TriggerQuery triggers = TriggerQuery::kCollide);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Applies pending transform changes to the world before the next step (queries do it themselves).
    static void SyncTransforms();

private:
    static PhysicsWorld& World();
};

}  // namespace engine
