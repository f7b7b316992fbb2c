#include "content/gameplay_scene_builder.h"
#include "core/graphics/camera.h"
#include "core/scene/game_object.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_info.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <string>

namespace render::test {
namespace {

using game::GameManager;

struct DuskLevel {
    const char* world;
    int level;  // 0 first
};

// One level of each world is played at dusk: the sun low, so the renderer lights the head
// lamps. ST_RENDER_TEST_PICTURES keeps what the player sees.
class DuskWindowTest : public GameWindowTest, public ::testing::WithParamInterface<DuskLevel> {};

TEST_P(DuskWindowTest, TheSunIsLowAndTheHeadLampsAreOn) {
    ASSERT_TRUE(OpenMissionLevel(GetParam().level));
    ASSERT_TRUE(GameManager::instance->levelInfo->dusk);
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(90);
    Picture();
    EXPECT_TRUE(windowSystem().scene().dusk());
}

INSTANTIATE_TEST_SUITE_P(Worlds, DuskWindowTest,
                         ::testing::Values(DuskLevel{"town", 5}, DuskLevel{"countryside", 6}, DuskLevel{"port", 10}),
                         [](const auto& param) { return std::string(param.param.world); });

class WeatherWindowTest : public GameWindowTest {};

TEST_F(WeatherWindowTest, DaylightLevelsKeepTheSunHigh) {
    ASSERT_TRUE(OpenMissionLevel(0));
    ASSERT_FALSE(GameManager::instance->levelInfo->dusk);
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(30);
    EXPECT_FALSE(windowSystem().scene().dusk());
}

// The rain's emitter goes with the camera, so a wet level is wet wherever the bus is, not
// in a patch at the world's origin.
TEST_F(WeatherWindowTest, RainFallsRoundTheCameraWhereverTheBusIs) {
    ASSERT_TRUE(OpenMissionLevel(0));
    GameManager& level = *GameManager::instance;
    ASSERT_TRUE(level.rainObj);
    level.rainObj->SetActive(true);  // as a rainy roll of the dice would
    ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
    RunFrames(120);
    const engine::Vector3 camera = engine::Camera::main()->transform()->position();
    const engine::Vector3 rain = level.rainObj->transform()->position();
    EXPECT_GT(camera.magnitude(), 30.0f) << "the test wants the bus away from the origin";
    EXPECT_LT((rain - camera).magnitude(), 15.0f);
    Picture();
}

}  // namespace
}  // namespace render::test
