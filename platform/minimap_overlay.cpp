#include "platform/minimap_overlay.h"

#include "core/camera.h"
#include "core/logger.h"
#include "core/motion_smoothing.h"
#include "core/quaternion.h"
#include "core/raw_image.h"
#include "core/transform.h"
#include "platform/heading.h"

#include <algorithm>
#include <string>

namespace platform {

using engine::Quaternion;
using engine::Vector3;

void MinimapOverlay::SetPlayer(engine::Transform* player) {
    player_ = player;
    Refresh();
}

void MinimapOverlay::EnsureTexture() {
    const int width = std::max(1, textureWidth);
    const int rows = std::max(1, textureHeight);
    if (texture_ && texture_->width == width && texture_->height == rows) return;
    if (width != textureWidth || rows != textureHeight)
        engine::Logger::Warning("MinimapOverlay: texture size " + std::to_string(textureWidth) + "x" +
                                std::to_string(textureHeight) + " is not usable; using at least 1x1");
    texture_ = std::make_shared<engine::Texture>("minimap", width, rows);
}

void MinimapOverlay::Refresh() {
    if (!gameObject()) return;
    EnsureTexture();
    if (engine::RawImage* image = mapImage.get()) image->texture = texture_;
    engine::Camera* camera = minimapCamera.get();
    if (camera) {
        camera->projection = engine::CameraProjection::Orthographic;
        camera->orthographicSize = viewRadius;
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = height + 200.0f;  // down to valleys well below the set height
    }
    engine::Transform* player = player_.get();
    if (!player) return;
    // Where the player is drawn, so the map slides as smoothly as the picture of it.
    const auto shown = engine::MotionSmoothing::DisplayPose(*player);
    const Vector3 at = shown.position;
    if (camera) camera->transform()->SetPositionAndRotation({at.x, height, at.z}, Quaternion::Euler(90, 0, 0));
    // The map keeps north up, so the marker turns the other way on screen (counter-clockwise positive).
    if (engine::Transform* marker = playerMarker.get())
        marker->SetLocalRotation(Quaternion::AngleAxis(-HeadingDegrees(shown.rotation), Vector3::forward()));
}

}  // namespace platform
