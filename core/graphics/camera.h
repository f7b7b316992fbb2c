#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/math/color.h"
#include "core/math/rect.h"
#include "core/math/vector3.h"

#include <string>
#include <vector>

namespace engine {

enum class CameraProjection { Perspective, Orthographic };
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene along the object's forward axis (+z), with +y up and +x right.
// Screen points are pixels from the bottom-left of the screen, with z the distance in
// front of the camera along its forward axis; viewport points run 0..1 across the
// camera's own rect.
class Camera : public ListedBehaviour<Camera> {
public:
    CameraProjection projection = CameraProjection::Perspective;
    float fieldOfView = 60;  // vertical, degrees
    float orthographicSize = 5;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};  // viewport, fractions of the screen
    float depth = 0;        // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int cullingMask = -1;  // layers drawn, one bit per layer
    // When set, the camera draws into an off-screen texture of this name and size instead of
    // the screen (the minimap); a RawImage with the same textureName shows it.
    std::string targetTextureName;
    int targetTextureWidth = 256;
    int targetTextureHeight = 256;
    bool hasTargetTexture() const { return !targetTextureName.empty(); }
    bool orthographic() const { return projection == CameraProjection::Orthographic; }

    // Of the enabled cameras tagged "MainCamera", the one enabled first; null when there is none.
    static Camera* main();
    // Enabled cameras in drawing order (depth, then enabling order).
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;  // of the target texture when there is one, else of the screen
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;

private:
    // Half the view's height and width at distance 1 (perspective) or in total (orthographic).
    void HalfExtents(float& halfWidth, float& halfHeight) const;
};

}  // namespace engine
