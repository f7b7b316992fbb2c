#include "content/gameplay_scene_builder.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/graphics/line_renderer.h"
#include "core/ui/rect_transform.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "platform/vehicle/hold_button.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controls.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

namespace render::test {
namespace {

using game::GameManager;

// What helps a player drive, seen in the window: the on-screen wheel, the guidance line.
// ST_RENDER_TEST_PICTURES keeps the pictures.
class DrivingAidsWindowTest : public GameWindowTest {
protected:
    // The pointer moved with the left button held, as SDL reports a drag.
    void Drag(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(windowSystem().window().handle());
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void StartDriving(int level) {
        ASSERT_TRUE(OpenMissionLevel(level));
        ASSERT_TRUE(engine::UiQueries::PressButton(game::GameplaySceneBuilder::kStartButton));
        RunFrames(30);
    }
};

TEST_F(DrivingAidsWindowTest, InWheelModeTheWheelShowsAndTurnsTheBusWithThePointer) {
    platform::VehicleControlSettings::Current().SetMode(platform::VehicleControlMode::kSteeringWheel);
    StartDriving(0);
    auto* wheel = engine::FindObjectOfType<platform::SteeringWheel>();
    ASSERT_TRUE(wheel && wheel->gameObject()->activeInHierarchy()) << "the wheel is on screen";
    auto* controls = engine::FindObjectOfType<platform::VehicleControls>();
    ASSERT_TRUE(controls && controls->leftButton);
    EXPECT_FALSE(controls->leftButton->gameObject()->activeInHierarchy()) << "in place of the steering buttons";

    // A thumb on the wheel's rim at three o'clock, dragged down round it: a right turn.
    const ScreenBox box = BoxOf(*wheel->GetComponent<engine::RectTransform>());
    const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2, r = (box.x1 - box.x0) / 3;
    Mouse(cx + r, cy, true);
    RunFrames(2);
    for (int step = 1; step <= 6; ++step) {
        const float angle = 0.25f * static_cast<float>(step);  // radians, clockwise on screen
        Drag(cx + static_cast<int>(r * std::cos(angle)), cy + static_cast<int>(r * std::sin(angle)));
        RunFrames(2);
    }
    EXPECT_GT(wheel->angle(), 45.0f);
    Key(SDL_SCANCODE_UP, true);
    RunFrames(60);
    Picture();
    EXPECT_GT(controls->Read().steer, 0.1f) << "the bus steers right";
    Key(SDL_SCANCODE_UP, false);
    Mouse(cx + static_cast<int>(r * std::cos(1.5f)), cy + static_cast<int>(r * std::sin(1.5f)), false);
    RunFrames(60);
    EXPECT_EQ(wheel->angle(), 0.0f) << "let go, it springs back";
}

TEST_F(DrivingAidsWindowTest, OffTheRoadTheGuidanceLineLeadsBackToIt) {
    StartDriving(3);  // the countryside
    GameManager& level = *GameManager::instance;
    engine::Transform& bus = *level.vehicleObj->transform();
    // Out into the field beside the road, as a lost player is.
    bus.SetPosition(bus.position() + bus.right() * 18 + engine::Vector3{0, 0.5f, 0});
    RunFrames(120);
    auto* line = level.navMeshPathDraw->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(line);
    ASSERT_GE(line->positionCount(), 3) << "from the bus to the road and on";
    EXPECT_LT(engine::Vector3::Distance(line->positions().front(), bus.position()), 3.0f);
    Picture();
}

}  // namespace
}  // namespace render::test
