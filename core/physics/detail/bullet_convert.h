/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's, component by
 * component and with no change of axes or units.
 */
#pragma once

#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
// The casts keep the braces free of a narrowing error when btScalar is double.
inline Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

}  // namespace engine
