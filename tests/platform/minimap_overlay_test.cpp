/*
 * Drives a minimap through a player's moves and checks the camera above, the marker and the
 * texture that joins camera to image. The overlay is given its parts and sizes first and the
 * player last, and its texture is inspected before any frame has run. After that, each pose is set
 * on the player and one frame carries it to the camera and marker.
 */
#include "core/camera.h"
#include "core/raw_image.h"
#include "platform/heading.h"
#include "platform/minimap_overlay.h"
#include "tests/support/engine_fixture.h"

#include <cmath>

namespace platform {
namespace {

using engine::Quaternion;
using engine::Vector3;

using MinimapOverlayTest = engine::testing::EngineTest;

TEST_F(MinimapOverlayTest, CameraFollowsThePlayerAndTheMarkerTurnsWithItsHeading) {
    auto* player = Make("Bus")->transform();
    auto* camera = Make("MinimapCamera")->AddComponent<engine::Camera>();
    auto* image = Make("Map")->AddComponent<engine::RawImage>();
    auto* marker = Make("Marker", image->transform())->transform();
    auto* minimap = Make("Minimap")->AddComponent<MinimapOverlay>();
    minimap->minimapCamera = camera;
    minimap->mapImage = image;
    minimap->playerMarker = marker;
    minimap->textureWidth = 320;
    minimap->textureHeight = 200;
    minimap->SetPlayer(player);

    ASSERT_TRUE(minimap->targetTexture());
    // The image has to show the very texture the overlay reports, otherwise the map would display
    // something the camera does not draw.
    EXPECT_EQ(image->texture, minimap->targetTexture());
    EXPECT_EQ(minimap->targetTexture()->width, 320);
    EXPECT_EQ(minimap->targetTexture()->height, 200);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize, minimap->viewRadius);

    struct Step {
        Vector3 position;
        float heading;
    } steps[] = {{{0, 0, 0}, 0}, {{30, 4, -12}, 90}, {{-200, -3, 75}, -135}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.heading);
        player->SetPositionAndRotation(step.position, Quaternion::AngleAxis(step.heading, Vector3::up()));
        Frames(1);
        const Vector3 at = camera->transform()->position();
        EXPECT_NEAR(at.x, step.position.x, 1e-4f);
        EXPECT_NEAR(at.z, step.position.z, 1e-4f);
        // The camera's height is absolute: the player's y of 4 or -3 does not shift it.
        EXPECT_FLOAT_EQ(at.y, minimap->height);
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), Vector3::down()), 0.9999f);
        EXPECT_GT(Vector3::Dot(camera->transform()->up(), Vector3::forward()), 0.9999f);  // north up
        // The marker's nose (its local +y on screen) points where the player heads on the map.
        const Vector3 nose = marker->localRotation() * Vector3::up();
        // Headings turn clockwise from north, so 90 gives a nose of (1, 0), to the right on the
        // map, and -135 gives about (-0.71, -0.71), down and to the left.
        const float radians = step.heading * Quaternion::kDegToRad;
        EXPECT_NEAR(nose.x, std::sin(radians), 1e-4f);
        EXPECT_NEAR(nose.y, std::cos(radians), 1e-4f);
    }

    // A new size gives a new texture, handed to the image too.
    minimap->textureWidth = 128;
    Frames(1);
    EXPECT_EQ(minimap->targetTexture()->width, 128);
    EXPECT_EQ(image->texture, minimap->targetTexture());
}

}  // namespace
}  // namespace platform
