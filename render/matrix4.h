#pragma once

#include "core/math/quaternion.h"
#include "core/math/vector3.h"

namespace render {

// A 4x4 matrix in OpenGL's column-major layout. The engine's space is left-handed
// (+x right, +y up, +z forward) and so is GL's clip space, so no axis is flipped.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(const engine::Vector3& t);
    static Matrix4 Rotation(const engine::Quaternion& q);
    static Matrix4 Scale(const engine::Vector3& s);
    static Matrix4 TRS(const engine::Vector3& t, const engine::Quaternion& r, const engine::Vector3& s);
    // Camera-space depth runs along +z; near maps to -1 and far to +1.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
    // World to the space of a camera at `position` looking along rotation * +z.
    static Matrix4 View(const engine::Vector3& position, const engine::Quaternion& rotation);

    Matrix4 operator*(const Matrix4& o) const;
    engine::Vector3 TransformPoint(const engine::Vector3& p) const;
    engine::Vector3 TransformDirection(const engine::Vector3& d) const;
    // The upper 3x3 inverse-transpose, for normals under non-uniform scale (column-major).
    void NormalMatrix(float out[9]) const;
};

}  // namespace render
