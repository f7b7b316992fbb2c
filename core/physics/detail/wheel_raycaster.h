#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btTransform;

namespace engine {

// Finds the ground under a wheel: the nearest solid object along the suspension ray, never
// the vehicle's own body (the rays start inside it) and never a trigger volume. Unlike
// Bullet's default one it also stands on static colliders, which are not rigid bodies here,
// and it meets boxes exactly: Bullet's ray test against convex shapes is iterative and, on a
// slab of road hundreds of metres long, lands centimetres off or misses, which shakes the
// suspension.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld* world, const btCollisionObject* chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    struct Nearest;

    // Lowers `fraction` (and sets `normal`) when the ray meets the shape nearer than it.
    void CastShape(const btVector3& from, const btVector3& to, btCollisionObject* object, const btCollisionShape* shape,
                   const btTransform& pose, btScalar& fraction, btVector3& normal) const;

    btCollisionWorld* world_;
    const btCollisionObject* chassis_;
};

}  // namespace engine
