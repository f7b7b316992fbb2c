#include "content/gameplay_scene_builder.h"
#include "core/graphics/camera.h"
#include "core/math/motion_smoothing.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "platform/camera/follow_camera.h"
#include "platform/vehicle/heading.h"
#include "tests/render/game_window_fixture.h"

#include <cmath>

namespace render::test {
namespace {

using engine::Color;
using engine::Vector3;
using game::GameManager;

bool BusPaint(const Color& c) { return c.r > 0.6f && c.g > 0.4f && c.r > c.g + 0.1f && c.b < 0.25f; }

// Mission 1 under the driver's keys: away from the start, then a right turn held on the arrows.
class ChaseCameraWindowTest : public GameWindowTest {};

TEST_F(ChaseCameraWindowTest, InATurnTheViewLeadsIntoItAndKeepsTheBusInSight) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(30);
    Key(SDL_SCANCODE_UP, true);
    RunFrames(120);
    Key(SDL_SCANCODE_RIGHT, true);
    RunFrames(50);
    const PixelImage picture = Picture();  // kept with ST_RENDER_TEST_PICTURES: the chase in a turn
    Key(SDL_SCANCODE_RIGHT, false);
    Key(SDL_SCANCODE_UP, false);

    engine::Transform& bus = *GameManager::instance->vehicleObj->transform();
    const auto& camera = *GameManager::instance->followCamera;
    // The view is turned further right than the bus: it looks where the bus is going.
    const float lead = std::remainder(camera.heading() - platform::HeadingDegrees(bus), 360.0f);
    EXPECT_GT(lead, 2) << "the view should lead into a right turn";
    const auto at = PointOf(*engine::Camera::main(), engine::MotionSmoothing::DisplayPose(bus).position + Vector3{0, 1.5f, 0});
    ASSERT_TRUE(at);
    const ScreenBox all{0, 0, width(), height()};
    EXPECT_GT(Count(picture, all.Around(at->first, at->second, height() / 10), BusPaint), 100) << "the bus in sight";
}

}  // namespace
}  // namespace render::test
