/*
 * Draws a map larger than the part shown and slides a window over it, so the camera need not
 * render each frame. Refresh does all the work: it fits the texture, sets up the camera, decides
 * whether a new drawing is due, and then moves the image's window and turns the marker. The
 * camera's position, the redraw test and the window are all measured from centre_, which changes
 * only when a drawing is decided.
 */
#include "platform/camera/minimap_overlay.h"

#include "core/graphics/camera.h"
#include "core/system/logger.h"
#include "core/math/motion_smoothing.h"
#include "core/math/quaternion.h"
#include "core/ui/raw_image.h"
#include "core/flow/time.h"
#include "core/scene/transform.h"
#include "platform/vehicle/heading.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

using engine::Quaternion;
using engine::Vector3;

void MinimapOverlay::SetPlayer(engine::Transform* player) {
    player_ = player;
    Refresh(false);
}

// Below 1 the shown window would be larger than the drawn texture; NaN and infinity count as 1.
float MinimapOverlay::DrawnScale() const { return std::isfinite(drawnScale) ? std::clamp(drawnScale, 1.0f, 8.0f) : 1.0f; }

void MinimapOverlay::EnsureTexture() {
    const int width = std::max(1, textureWidth);
    const int rows = std::max(1, textureHeight);
    const int drawnWidth = static_cast<int>(std::lround(static_cast<float>(width) * DrawnScale()));
    const int drawnRows = static_cast<int>(std::lround(static_cast<float>(rows) * DrawnScale()));
    // The texture is kept while its drawn size is unchanged; 256 pixels at scale 2 make 512.
    if (texture_ && texture_->width == drawnWidth && texture_->height == drawnRows) return;
    if (width != textureWidth || rows != textureHeight)
        engine::Logger::Warning("MinimapOverlay: texture size " + std::to_string(textureWidth) + "x" +
                                std::to_string(textureHeight) + " is not usable; using at least 1x1");
    texture_ = std::make_shared<engine::Texture>("minimap", drawnWidth, drawnRows);
    // A new texture holds no map yet, so the next Refresh with a player must draw.
    drawn_ = false;
}

void MinimapOverlay::Refresh(bool late) {
    if (!gameObject()) return;
    EnsureTexture();
    engine::RawImage* image = mapImage.get();
    if (image) image->texture = texture_;
    const float scale = DrawnScale();
    engine::Camera* camera = minimapCamera.get();
    if (camera) {
        camera->projection = engine::CameraProjection::Orthographic;
        // Half the height of the drawn area, so it grows with the scale just as the texture does
        // and keeps the same pixels per metre.
        camera->orthographicSize = viewRadius * scale;
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = height + 200.0f;  // down to valleys well below the set height
        camera->targetTextureWidth = texture_->width;
        camera->targetTextureHeight = texture_->height;
    }
    engine::Transform* player = player_.get();
    if (!player) return;
    // Where the player is drawn, so the map slides as smoothly as the picture of it.
    const auto shown = engine::MotionSmoothing::DisplayPose(*player);
    const Vector3 at = shown.position;
    const float halfHeight = viewRadius * scale;
    const float halfWidth = halfHeight * static_cast<float>(texture_->width) / static_cast<float>(texture_->height);
    // The shown window stays inside the drawn map while the player is within this of its
    // centre; drawn again a little before.
    const float slackX = 0.8f * halfWidth * (1 - 1 / scale), slackZ = 0.8f * halfHeight * (1 - 1 / scale);
    const double now = engine::Time::timeAsDouble();
    const bool draw = !drawn_ || std::fabs(at.x - centre_.x) > slackX || std::fabs(at.z - centre_.z) > slackZ ||
                      now - drawnAt_ >= refreshSeconds;
    if (draw) {
        centre_ = at;
        drawn_ = true;
        drawnAt_ = now;
        ++drawings_;
        drawPending_ = true;
    }
    const bool drawThisFrame = drawPending_;
    // Only the late call clears the request. A drawing decided in Start or SetPlayer therefore
    // still has the camera enabled when LateUpdate runs.
    if (late) drawPending_ = false;
    if (camera) {
        camera->SetEnabled(drawThisFrame);
        // Stays over the centre of the last drawing, not over the player, at a fixed world height.
        camera->transform()->SetPositionAndRotation({centre_.x, height, centre_.z}, Quaternion::Euler(90, 0, 0));
    }
    if (image) {
        const float side = 1 / scale;
        // The window's lower left corner in texture coordinates. At scale 2 with a square map, a
        // player at the centre gives 0.25; one 48 m to the east gives 0.5 + 48 / 240 - 0.25 =
        // 0.45, so the window ends at 0.95, still inside the texture.
        image->uvRect = {0.5f + (at.x - centre_.x) / (2 * halfWidth) - side / 2,
                         0.5f + (at.z - centre_.z) / (2 * halfHeight) - side / 2, side, side};
    }
    // The map keeps north up, so the marker turns the other way on screen (counter-clockwise positive).
    if (engine::Transform* marker = playerMarker.get())
        marker->SetLocalRotation(Quaternion::AngleAxis(-HeadingDegrees(shown.rotation), Vector3::forward()));
}

}  // namespace platform
