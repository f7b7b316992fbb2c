/*
 * Builds the transforms that take points from object space to clip space, and applies them to
 * points, directions and normals. The builders start from the identity that a new matrix holds and
 * write just the cells that differ. Vectors are columns, so in a product the right-hand matrix
 * acts first.
 */
#include "render/matrix4.h"

#include <cmath>

namespace render {

using engine::Quaternion;
using engine::Vector3;

Matrix4 Matrix4::Translation(const Vector3& t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Rotation(const Quaternion& q) {
    Matrix4 r;
    // The columns of a rotation matrix are the images of the three axes, so turning each axis by
    // the quaternion yields the matrix directly.
    Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
    r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
    r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
    r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
    return r;
}

Matrix4 Matrix4::Scale(const Vector3& s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// Equals Translation * Rotation * Scale without the two products: scaling on the right multiplies
// whole columns, and the translation goes unscaled into the last column.
Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4 r = Rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Needs near and far to differ and near above 0. With near 1 and far 3 the depth row is 2z - 3: z
// = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Matrix4 Matrix4::Perspective(float fov, float aspect, float n, float f) {
    Matrix4 r;
    float cot = 1.0f / std::tan(fov * 0.5f * Quaternion::kDegToRad);
    r.at(0, 0) = cot / aspect;
    r.at(1, 1) = cot;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    // Copies camera depth into w, the divisor that makes distant things smaller; the identity's 1
    // in the corner must go, or w would be depth plus one.
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

// Depth is linear here and w stays 1. With near 1 and far 3 the depth row is z - 2, so 1 maps to
// -1 and 3 to 1.
Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float n, float f) {
    Matrix4 r;
    r.at(0, 0) = 1 / halfWidth;
    r.at(1, 1) = 1 / halfHeight;
    r.at(2, 2) = 2 / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4 Matrix4::View(const Vector3& position, const Quaternion& rotation) {
    // The inverse of placing the camera: the world is first moved so the camera is at the origin,
    // then turned back. The other order would turn the offset too.
    return Rotation(rotation.Inverse()) * Translation(-position);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
            r.at(row, column) = sum;
        }
    return r;
}

// Leaves out the bottom row and the divide by w, so it suits affine matrices, not a perspective
// one.
Vector3 Matrix4::TransformPoint(const Vector3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Ignores translation but keeps scale, so a unit direction may come back with another length.
Vector3 Matrix4::TransformDirection(const Vector3& d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

void Matrix4::NormalMatrix(float out[9]) const {
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A flattened matrix, such as one with a zero scale, has no inverse; the factor 0 then gives
    // an all-zero result instead of infinities.
    float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Inverse-transpose = cofactor matrix / det; stored column-major.
    float cof[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                       {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                       {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) out[column * 3 + row] = cof[row][column] * s;
}

}  // namespace render
