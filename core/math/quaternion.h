/*
 * Represents rotations as quaternions that combine by multiplication and turn vectors directly.
 * Factories such as AngleAxis and Euler build them, and the product applies its right-hand factor
 * first. Rotating and inverting assume unit length, which normalized() restores after drift.
 */
#pragma once

#include "core/math/vector3.h"

#include <cmath>

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Compares components exactly, so q and -q differ here although they rotate alike; Angle gives
    // 0 for such a pair.
    constexpr bool operator==(const Quaternion& o) const = default;

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Expands q * v * inverse(q) into two cross products. A quarter turn about up takes forward
    // (0, 0, 1) to (1, 0, 1) + (0, 0, -1) = right.
    constexpr Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The conjugate, which is the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }

    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 a = axis.normalized();
        float half = degrees * 0.5f * kDegToRad;
        float s = std::sin(half);
        // Half angles are used because the quaternion acts on both sides of the vector: 90 degrees
        // about up is (0, 0.7071, 0, 0.7071).
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }
    // Z, then X, then Y, in degrees, as the component engines do.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
               AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vector3 eulerAngles() const;
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static float Angle(const Quaternion& a, const Quaternion& b);

    static constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    static constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
};

}  // namespace engine
