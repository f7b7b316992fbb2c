#include "content/gameplay_scene_builder.h"
#include "content/parking_scene_builder.h"
#include "core/graphics/camera.h"
#include "core/math/motion_smoothing.h"
#include "core/scene/scene_manager.h"
#include "core/storage/player_prefs.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_manager_parking_mode.h"
#include "platform/camera/follow_camera.h"
#include "platform/vehicle/heading.h"
#include "progress/preference_keys.h"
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

// Lot 53, a lane too narrow to turn in: the bus starts with its back to the bay and reverses
// all the way. The view swings round to look the way the bus goes, over its tail at the bay.
TEST_F(ChaseCameraWindowTest, ReversingTheViewLooksOverTheTailAtTheBay) {
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentParkingLevel, 52);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::ParkingSceneBuilder::kSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton); }, 2000));
    RunFrames(30);
    Key(SDL_SCANCODE_SPACE, true);
    RunFrames(2);
    Key(SDL_SCANCODE_SPACE, false);
    Key(SDL_SCANCODE_UP, true);
    RunFrames(150);
    const PixelImage picture = Picture();  // kept with ST_RENDER_TEST_PICTURES: the reversing view in docs/
    Key(SDL_SCANCODE_UP, false);

    auto* level = game::GameManagerParkingMode::instance.get();
    ASSERT_TRUE(level && level->vehicleObj);
    engine::Transform& bus = *level->vehicleObj->transform();
    ASSERT_GT(bus.position().z, 15.0f) << "the bus did not reverse towards the bay";
    const engine::Transform& eye = *engine::Camera::main()->transform();
    EXPECT_GT(Vector3::Dot(eye.position() - bus.position(), bus.forward()), 2.0f) << "the view stays behind the tail";
    EXPECT_LT(Vector3::Dot(eye.forward(), bus.forward()), -0.5f) << "the view looks the way the bus goes";
    const auto bay = PointOf(*engine::Camera::main(), {7.52f, 0, 42});
    ASSERT_TRUE(bay) << "the bay is behind the view";
    EXPECT_TRUE(bay->first > 0 && bay->first < width() && bay->second > 0 && bay->second < height()) << "the bay in sight";
    EXPECT_GT(Count(picture, {0, 0, width(), height()}, BusPaint), 100) << "the bus in sight";
}

}  // namespace
}  // namespace render::test
