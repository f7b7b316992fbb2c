/*
 * Finds the enabled cameras and converts points between world, viewport and screen space. The
 * screen conversions go through viewport space, so WorldToScreenPoint and ScreenToWorldPoint are
 * just two steps chained. The projection rests on HalfExtents, which takes its width from aspect
 * and so from pixelRect; a change of screen size, target texture or rect therefore shows in the
 * next conversion.
 */
#include "core/graphics/camera.h"

#include "core/scene/component_registry.h"
#include "core/scene/game_object.h"
#include "core/math/quaternion.h"
#include "core/system/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
using CameraRegistry = ComponentRegistry<Camera>;
}

Camera* Camera::main() {
    auto* registry = Engine::Current().GetSystem<CameraRegistry>();
    if (!registry) return nullptr;
    for (Camera* camera : registry->items())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    auto* registry = Engine::Current().GetSystem<CameraRegistry>();
    if (!registry) return {};
    // Sorts a copy, since the registry's own order is the enabling order that main relies on and
    // that breaks ties here.
    std::vector<Camera*> cameras = registry->items();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(hasTargetTexture() ? targetTextureWidth : Screen::width());
    float h = static_cast<float>(hasTargetTexture() ? targetTextureHeight : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect pixels = pixelRect();
    // An empty view counts as square, which avoids a division by zero.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

void Camera::HalfExtents(float& halfWidth, float& halfHeight) const {
    // A perspective field of view of 60 gives tan(30°), about 0.577, at distance 1. An
    // orthographic size of 5 with aspect 2 gives 5 high and 10 wide.
    halfHeight = orthographic() ? orthographicSize : std::tan(fieldOfView * 0.5f * Quaternion::kDegToRad);
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Transform* t = transform();
    Vector3 local = t->rotation().Inverse() * (world - t->position());
    float halfWidth, halfHeight;
    HalfExtents(halfWidth, halfHeight);
    float divisor = orthographic() ? 1.0f : local.z;
    // Keeps the sign while avoiding a division by zero. Points behind the camera have a negative
    // divisor and come out mirrored, so callers need the returned z to tell them apart.
    if (std::fabs(divisor) < 1e-6f) divisor = divisor < 0 ? -1e-6f : 1e-6f;  // on the camera plane
    float ndcX = local.x / (divisor * halfWidth);
    float ndcY = local.y / (divisor * halfHeight);
    // Maps -1..1 to 0..1: with an orthographic half width of 10, a local x of 5 gives 0.5 and then
    // 0.75. Points outside the view are not clamped.
    return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float halfWidth, halfHeight;
    HalfExtents(halfWidth, halfHeight);
    // In perspective the view widens with distance, so viewport.z must hold the depth wanted; at z
    // 0 every point falls on the camera's position.
    float distance = orthographic() ? 1.0f : viewport.z;
    Vector3 local{(viewport.x * 2 - 1) * halfWidth * distance, (viewport.y * 2 - 1) * halfHeight * distance, viewport.z};
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect pixels = pixelRect();
    float w = pixels.width > 0 ? pixels.width : 1.0f, h = pixels.height > 0 ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
