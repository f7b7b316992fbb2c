#pragma once

#include "core/behaviour.h"
#include "core/ref.h"
#include "core/texture.h"

#include <memory>

namespace engine {
class Camera;
class RawImage;
class Transform;
}  // namespace engine

namespace platform {

// The corner map: an orthographic camera high above the player, looking straight down with
// north (+z) up, draws into a texture a RawImage shows; the player's marker on it turns with
// the player's heading. Runs in LateUpdate, after the player has moved.
class MinimapOverlay : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> minimapCamera;
    engine::Ref<engine::RawImage> mapImage;          // shows the camera's picture
    engine::Ref<engine::Transform> playerMarker;     // a UI element over the map's centre
    float height = 80.0f;                            // world height of the camera
    float viewRadius = 60.0f;                        // metres from the centre to the map's top edge
    int textureWidth = 256;
    int textureHeight = 256;

    void SetPlayer(engine::Transform* player);
    engine::Transform* player() const { return player_.get(); }
    // What the minimap camera renders into, at the set size (made again when the size changes).
    const std::shared_ptr<engine::Texture>& targetTexture() const { return texture_; }

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
    void EnsureTexture();

    engine::Ref<engine::Transform> player_;
    std::shared_ptr<engine::Texture> texture_;
};

}  // namespace platform
