#include "core/graphics/camera.h"
#include "core/ui/raw_image.h"
#include "platform/vehicle/heading.h"
#include "platform/camera/minimap_overlay.h"
#include "tests/support/engine_fixture.h"

#include <cmath>

namespace platform {
namespace {

using engine::Quaternion;
using engine::Vector3;

using MinimapOverlayTest = engine::testing::EngineTest;

// Where a world point lands in the shown window of the drawn map, as a share of the window
// (0.5, 0.5 its middle): the drawn map spans twice the radius each way round the camera.
engine::Vector2 InWindow(const engine::RawImage& image, const engine::Camera& camera, const MinimapOverlay& minimap,
                         Vector3 world) {
    const Vector3 centre = camera.transform()->position();
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * static_cast<float>(minimap.targetTexture()->width) /
                            static_cast<float>(minimap.targetTexture()->height);
    const float u = 0.5f + (world.x - centre.x) / (2 * halfWidth), v = 0.5f + (world.z - centre.z) / (2 * halfHeight);
    return {(u - image.uvRect.x) / image.uvRect.width, (v - image.uvRect.y) / image.uvRect.height};
}

TEST_F(MinimapOverlayTest, TheMapIsDrawnWiderAndNowAndThenAndItsWindowFollowsThePlayer) {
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
    EXPECT_EQ(image->texture, minimap->targetTexture());
    EXPECT_EQ(minimap->targetTexture()->width, 640);  // twice the shown map each way
    EXPECT_EQ(minimap->targetTexture()->height, 400);
    EXPECT_EQ(camera->targetTextureWidth, 640);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2 * minimap->viewRadius);
    EXPECT_FLOAT_EQ(image->uvRect.width, 0.5f);

    // The drawing SetPlayer decided is drawn in the next frame, though its Start and
    // LateUpdate decide no new one: the camera is still on when the frame is drawn.
    const int first = minimap->drawings();
    Frames(1);
    EXPECT_EQ(minimap->drawings(), first);
    EXPECT_TRUE(camera->enabled());

    // SetPlayer drew it round the origin. viewRadius 60: the drawn map reaches 120 m north and south of its centre, 192 m east
    // and west; the shown window stays inside it up to 60 and 96 m off the centre, and the
    // map is drawn again from 48 and 76.8 m.
    struct Step {
        Vector3 position;
        float heading;
        bool drawn;
    } steps[] = {{{0, 0, 0}, 0, false},       {{30, 4, -12}, 90, false}, {{70, 0, 40}, 45, false},
                 {{-20, 0, 50}, 180, true},   {{-20, 0, 97}, 0, false},  {{-20, 0, 99}, 0, true},
                 {{57, 0, 99}, 10, true},     {{-200, -3, 75}, -135, true}};
    int drawings = minimap->drawings();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position.x);
        SCOPED_TRACE(step.position.z);
        player->SetPositionAndRotation(step.position, Quaternion::AngleAxis(step.heading, Vector3::up()));
        Frames(1);
        const bool drawn = minimap->drawings() > drawings;
        drawings = minimap->drawings();
        EXPECT_EQ(drawn, step.drawn);
        EXPECT_EQ(camera->enabled(), drawn);  // the camera draws on the frames that draw only
        const Vector3 at = camera->transform()->position();
        if (drawn) {
            EXPECT_NEAR(at.x, step.position.x, 1e-4f);
            EXPECT_NEAR(at.z, step.position.z, 1e-4f);
        }
        EXPECT_FLOAT_EQ(at.y, minimap->height);
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), Vector3::down()), 0.9999f);
        EXPECT_GT(Vector3::Dot(camera->transform()->up(), Vector3::forward()), 0.9999f);  // north up
        // The player is in the middle of the window, and the window inside the drawn map.
        const engine::Vector2 shown = InWindow(*image, *camera, *minimap, step.position);
        EXPECT_NEAR(shown.x, 0.5f, 1e-4f);
        EXPECT_NEAR(shown.y, 0.5f, 1e-4f);
        EXPECT_GE(image->uvRect.x, 0.0f);
        EXPECT_GE(image->uvRect.y, 0.0f);
        EXPECT_LE(image->uvRect.x + image->uvRect.width, 1.0f);
        EXPECT_LE(image->uvRect.y + image->uvRect.height, 1.0f);
        // The marker's nose (its local +y on screen) points where the player heads on the map.
        const Vector3 nose = marker->localRotation() * Vector3::up();
        const float radians = step.heading * Quaternion::kDegToRad;
        EXPECT_NEAR(nose.x, std::sin(radians), 1e-4f);
        EXPECT_NEAR(nose.y, std::cos(radians), 1e-4f);
    }

    // Standing still, the map is drawn again once refreshSeconds have passed, for what moves on it.
    Frames(static_cast<int>(minimap->refreshSeconds * 60) - 2);
    EXPECT_EQ(minimap->drawings(), drawings);
    Frames(3);
    EXPECT_EQ(minimap->drawings(), drawings + 1);

    // A new size gives a new texture, handed to the image too, and a new drawing.
    minimap->textureWidth = 128;
    Frames(1);
    EXPECT_EQ(minimap->targetTexture()->width, 256);
    EXPECT_EQ(image->texture, minimap->targetTexture());
    EXPECT_TRUE(camera->enabled());
}

}  // namespace
}  // namespace platform
