#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/graphics/texture.h"
#include "core/math/vector3.h"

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
//
// Drawing the map costs a software renderer as much as the driving view, so the camera
// draws a map `drawnScale` times as wide as the one shown, and only now and then: when the
// player nears its edge, or `refreshSeconds` after it was drawn (for what moves on it). In
// between the image shows the window of it round the player (its uvRect), so the map
// slides every frame.
class MinimapOverlay : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> minimapCamera;
    engine::Ref<engine::RawImage> mapImage;          // shows the camera's picture
    engine::Ref<engine::Transform> playerMarker;     // a UI element over the map's centre
    float height = 80.0f;                            // world height of the camera
    float viewRadius = 60.0f;                        // metres from the centre to the map's top edge
    int textureWidth = 256;                          // pixels of the map shown
    int textureHeight = 256;
    float drawnScale = 2.0f;                         // how many times wider the drawn map is (at least 1)
    float refreshSeconds = 4.0f;                     // game seconds at most between drawings

    void SetPlayer(engine::Transform* player);
    engine::Transform* player() const { return player_.get(); }
    // What the minimap camera renders into: the set size times drawnScale (made again when
    // either changes).
    const std::shared_ptr<engine::Texture>& targetTexture() const { return texture_; }
    // Drawings so far (the camera is enabled for the frames that draw).
    int drawings() const { return drawings_; }

    void Start() override { Refresh(false); }
    void LateUpdate() override { Refresh(true); }

private:
    // `late`: called in LateUpdate, the last change before the frame is drawn.
    void Refresh(bool late);
    void EnsureTexture();
    float DrawnScale() const;

    engine::Ref<engine::Transform> player_;
    std::shared_ptr<engine::Texture> texture_;
    engine::Vector3 centre_;     // where the drawn map is centred
    bool drawn_ = false;
    double drawnAt_ = 0;         // game time of the last drawing
    int drawings_ = 0;
    // A drawing decided and not yet drawn: the camera stays on until the next LateUpdate,
    // which comes before the frame is drawn, even when decided earlier in a frame or
    // between frames.
    bool drawPending_ = false;
};

}  // namespace platform
