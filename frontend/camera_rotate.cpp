/*
 * Orbits a camera around a target by easing towards an aimed yaw, pitch and distance. Dragging and
 * SetPos only move the aims; LateUpdate turns them into a rotation, then a position, and writes
 * both to the transform. Init resets the easing state from the current pose and runs on Awake and
 * again on each enable. Steps count frames, not seconds, so the easing runs faster at a higher
 * frame rate.
 */
#include "frontend/camera_rotate.h"

#include "core/scene/game_object.h"
#include "core/input/input.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Normalised linear interpolation along the shorter way round.
engine::Quaternion Nlerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping b on a negative dot product
    // avoids the long way round.
    const float sign = dot < 0 ? -1.0f : 1.0f;
    const float u = 1 - t;
    return engine::Quaternion{u * a.x + t * sign * b.x, u * a.y + t * sign * b.y, u * a.z + t * sign * b.z,
                              u * a.w + t * sign * b.w}
        .normalized();
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target keeps the last step from overshooting.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void CameraRotate::Awake() {
    ClaimInstance();
    Init();
}

void CameraRotate::OnEnable() { Init(); }

void CameraRotate::Init() {
    // Created only once: later calls find it set. It lies averageDistance ahead, so with a zero
    // targetOffset the camera stays where it is.
    if (!targetObject) {
        engine::GameObject* target = engine::GameObject::Create("Cam Target");
        target->transform()->SetPosition(transform()->position() + transform()->forward() * averageDistance);
        targetObject = target->transform();
    }
    isDragging = false;
    currentDistance = desiredDistance = averageDistance;
    // xDeg and yDeg are left alone, so LateUpdate eases from this pose towards them.
    rotation = currentRotation = desiredRotation = transform()->rotation();
    PlaceAroundTarget();
}

void CameraRotate::PlaceAroundTarget() {
    // Steps back from the target along the view direction. The offset is not rotated, so it stays
    // in world axes.
    position = targetObject->position() - (rotation * engine::Vector3::forward() * currentDistance + targetOffset);
}

void CameraRotate::LateUpdate() {
    if (!targetObject) return;
    if (isDragging) {
        // An axis value of 0.5 at speed 200 turns the aim by 0.5 * 200 * 0.02 = 2 degrees.
        xDeg = ClampAngle(xDeg + engine::Input::GetAxis("Mouse X") * xSpeed * kFrameFactor, -360, 360);
        yDeg = ClampAngle(yDeg - engine::Input::GetAxis("Mouse Y") * ySpeed * kFrameFactor,
                          static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = engine::Quaternion::Euler(yDeg, xDeg, 0);
        currentRotation = transform()->rotation();
        // With the default dampening the blend weight is 0.02 * 5 = 0.1 per frame; without a drag
        // it doubles to 0.2.
        rotation = Nlerp(currentRotation, desiredRotation, kFrameFactor * zoomDampening);
        idleSmooth = 0;
    } else {
        // SetPosCoroutine writes yDeg without limits, so it is clamped here as well.
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = engine::Quaternion::Euler(yDeg, xDeg, 0);
        rotation = Nlerp(transform()->rotation(), desiredRotation, zoomDampening * kFrameFactor * 2);
    }
    transform()->SetRotation(rotation);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    // At a weight of 0.1, a gap of 10 shrinks to 9, then 8.1.
    currentDistance += (desiredDistance - currentDistance) * std::clamp(kFrameFactor * zoomDampening, 0.0f, 1.0f);
    // Must follow the rotation and distance updates, since it uses both.
    PlaceAroundTarget();
    transform()->SetPosition(position);
}

void CameraRotate::OnBeginDrag() { isDragging = true; }
void CameraRotate::OnEndrag() { isDragging = false; }

void CameraRotate::SetPos(float x, float y, float dd) { StartCoroutine(SetPosCoroutine(x, y, dd)); }

engine::Routine CameraRotate::SetPosCoroutine(float x, float y, float dd) {
    // The steps are fixed at the start: from 0 to 90 degrees is 4.5 per frame over 20 frames. A
    // drag meanwhile moves the same aims, so the end value may then be missed.
    const float xStep = std::fabs(x - xDeg) / kSetPosFrames;
    const float yStep = std::fabs(y - yDeg) / kSetPosFrames;
    const float distanceStep = std::fabs(dd - desiredDistance) / kSetPosFrames;
    for (int i = 0; i < kSetPosFrames; ++i) {
        co_await engine::NextFrame{};
        xDeg = MoveTowards(xDeg, x, xStep);
        yDeg = MoveTowards(yDeg, y, yStep);
        desiredDistance = MoveTowards(desiredDistance, dd, distanceStep);
    }
}

float CameraRotate::ClampAngle(float angle, float min, float max) {
    // Takes off one full turn at most: 370 becomes 10, while 360 stays. The orientation is
    // unchanged unless the limits then cut it.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::max(min, std::min(angle, max));  // min wins should a scene swap the limits
}

}  // namespace game
