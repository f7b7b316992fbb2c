/*
 * Checks a Camera's conversions between world, viewport and screen points, and how the main camera
 * is chosen. Expected points are worked out by hand for the default 1280 x 720 screen, or for a
 * resolution set in the test, with z carrying the distance in front of the camera. Round trips
 * then cover rotated views where hand-worked numbers would be awkward. The selection test switches
 * cameras off and on, since the order of enabling decides between equals.
 */
#include "core/graphics/camera.h"
#include "core/system/screen.h"
#include "tests/support/engine_fixture.h"

#include <cmath>

namespace engine {
namespace {

using testing::EngineTest;

class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
        GameObject* object = Make(name);
        object->tag = tag;
        return object->AddComponent<Camera>();
    }
    void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(CameraTest, WorldToScreenMatchesTheProjectionAndRoundTrips) {
    Camera* camera = MakeCamera("camera");
    camera->transform()->SetPosition({1, 2, -10});
    // Straight ahead lands in the middle at its distance; the top of the view frustum at the top edge.
    ExpectNear(camera->WorldToScreenPoint({1, 2, 0}), {640, 360, 10}, 1e-3f);
    // Half the vertical view angle is 30 degrees, so at distance 10 the view reaches 10 * tan 30 =
    // 5.77 up. Times 16/9 that is 10.26 sideways, which together hit the top right corner.
    float top = 10 * std::tan(30 * Quaternion::kDegToRad);
    ExpectNear(camera->WorldToScreenPoint({1 + top * 16 / 9, 2 + top, 0}), {1280, 720, 10}, 1e-2f);

    camera->transform()->SetRotation(Quaternion::Euler(15, -30, 5));
    const Vector3 points[] = {{0, 0, 0}, {5, 1, 3}, {-4, 6, 20}, {1, 2, -3}};
    for (CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        camera->projection = projection;
        for (const Vector3& world : points) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
        }
    }

    // A camera drawing into the left half of the screen maps its centre there.
    camera->projection = CameraProjection::Perspective;
    camera->transform()->SetRotation(Quaternion::identity());
    camera->rect = {0, 0, 0.5f, 1};
    // The left half is 640 pixels wide, so its middle is 320. From z = -10 to z = 5 the distance
    // is 15.
    ExpectNear(camera->WorldToScreenPoint({1, 2, 5}), {320, 360, 15}, 1e-3f);
    // Viewport points are relative to the camera's own rect, so its centre is still 0.5 here.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 15}), {1, 2, 5}, 1e-4f);
}

TEST_F(CameraTest, OrthographicViewSpansItsSizeWhateverTheDistance) {
    ASSERT_TRUE(Screen::SetResolution(1000, 500, false));
    Camera* camera = MakeCamera("camera");
    camera->projection = CameraProjection::Orthographic;
    // The size is half the view's height. On a 1000 x 500 screen the width is twice the height, so
    // the view reaches 5 up and 10 sideways.
    camera->orthographicSize = 5;
    ExpectNear(camera->WorldToViewportPoint({10, 5, 3}), {1, 1, 3}, 1e-5f);
    ExpectNear(camera->WorldToViewportPoint({-10, -5, 300}), {0, 0, 300}, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* minimap = MakeCamera("minimap");
    Camera* first = MakeCamera("first", "MainCamera");
    Camera* second = MakeCamera("second", "MainCamera");
    // The higher depth moves minimap to the end of allCameras, though it was made first; it has no
    // bearing on main, which goes by tag.
    minimap->depth = 5;
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second->gameObject()->SetActive(true);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);  // enabled before the other one now
    // Ordered by rising depth; second and first share a depth, so the one enabled earlier leads.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first, minimap}));
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace engine
