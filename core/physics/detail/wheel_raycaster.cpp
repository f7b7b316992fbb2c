/*
 * Casts a suspension ray through the world's broadphase and keeps the nearest hit. castRay starts
 * the walk, Nearest::process receives the candidate objects, and CastShape tests one by shape
 * type: a slab test for boxes, recursion for compounds, Bullet's own ray test for the rest. One
 * fraction, 1 at the ray's far end, is lowered on the way, so a later shape has to beat the best
 * so far.
 */
#include "core/physics/detail/wheel_raycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>


namespace engine {

namespace {

// Where the ray enters the box (slab method), as a fraction of from→to; false when it misses
// or starts inside.
bool CastBox(const btVector3& halfExtents, const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) {
    // With half extent 1 and a ray from y = 3 to y = -1, delta is -4, near is 1 and far is 0.5;
    // swapped, the ray enters at 0.5, which is y = 1, the top face.
    const btVector3 delta = to - from;
    btScalar enter = 0, exit = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would be by zero, and the ray is either between
        // them for its whole length or misses.
        if (delta[i] == btScalar(0)) {
            if (from[i] < -halfExtents[i] || from[i] > halfExtents[i]) return false;
            continue;
        }
        btScalar near = (-halfExtents[i] - from[i]) / delta[i];
        btScalar far = (halfExtents[i] - from[i]) / delta[i];
        if (near > far) std::swap(near, far);
        // Strictly greater, so a ray that starts inside or on the surface leaves axis at -1.
        if (near > enter) {
            enter = near;
            axis = i;
        }
        if (far < exit) exit = far;
        if (enter > exit) return false;
    }
    if (axis < 0) return false;  // starts inside
    fraction = enter;
    normal = btVector3(0, 0, 0);
    // The face entered last is the one hit, and its normal points back against the ray.
    normal[axis] = delta[axis] > 0 ? btScalar(-1) : btScalar(1);
    return true;
}

}  // namespace

void WheelRaycaster::CastShape(const btVector3& from, const btVector3& to, btCollisionObject* object,
                                 const btCollisionShape* shape, const btTransform& pose, btScalar& fraction,
                                 btVector3& normal) const {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Moving the ray into box space keeps fractions along it unchanged, so just the normal has
        // to be turned back.
        const btTransform inverse = pose.inverse();
        btScalar hit = 0;
        btVector3 localNormal;
        if (CastBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), inverse * from, inverse * to, hit,
                    localNormal) &&
            hit < fraction) {
            fraction = hit;
            normal = pose.getBasis() * localNormal;
        }
    } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            CastShape(from, to, object, compound->getChildShape(i), pose * compound->getChildTransform(i), fraction, normal);
    } else {
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // Starting from the best fraction so far lets Bullet discard anything farther away.
        callback.m_closestHitFraction = fraction;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                        object, shape, pose, callback);
        if (callback.hasHit() && callback.m_closestHitFraction < fraction) {
            fraction = callback.m_closestHitFraction;
            normal = callback.m_hitNormalWorld;
        }
    }
}

// Visits every object whose bounds the ray crosses and keeps the nearest hit, without
// gathering them first: this runs four times a step for every vehicle.
struct WheelRaycaster::Nearest : btBroadphaseRayCallback {
    Nearest(const WheelRaycaster& raycaster_, const btVector3& from_, const btVector3& to_)
        : raycaster(raycaster_), from(from_), to(to_) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A huge number stands for the infinite inverse of an axis the ray does not move
            // along.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Returning true goes on with the walk; a skipped object just leaves the best hit as it
        // was.
        if (object == raycaster.chassis_ || !object->hasContactResponse()) return true;
        btScalar hit = fraction;
        btVector3 hitNormal;
        raycaster.CastShape(from, to, object, object->getCollisionShape(), object->getWorldTransform(), hit, hitNormal);
        if (hit < fraction) {
            fraction = hit;
            normal = hitNormal;
            nearest = object;
        }
        return true;
    }

    const WheelRaycaster& raycaster;
    btVector3 from, to;
    btCollisionObject* nearest = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    Nearest nearest(*this, from, to);
    world_->getBroadphase()->rayTest(from, to, nearest);
    // On a miss `result` stays untouched, so the caller must check for null before reading it.
    if (!nearest.nearest) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, nearest.fraction);
    result.m_hitNormalInWorld = nearest.normal.normalized();
    result.m_distFraction = nearest.fraction;
    return nearest.nearest;
}

}  // namespace engine
