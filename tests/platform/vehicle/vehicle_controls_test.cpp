#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "core/input/input.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/ui/rect_transform.h"
#include "core/system/screen.h"
#include "platform/vehicle/gear_button.h"
#include "platform/vehicle/hold_button.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_controls.h"

#include "core/input/action_input.h"
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace platform {
namespace {

using engine::GamepadButton;
using engine::GamepadStick;
using engine::GamepadTrigger;
using engine::InputState;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// The driving HUD on a 1280x720 screen at canvas scale 1, so canvas units are pixels.
class VehicleControlsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Make("HUD")->AddComponent<engine::Canvas>();
        race = Control<HoldButton>("Race", {1100, 50, 100, 100});
        brake = Control<HoldButton>("Brake", {950, 50, 100, 100});
        left = Control<HoldButton>("Left", {50, 50, 100, 100});
        right = Control<HoldButton>("Right", {200, 50, 100, 100});
        gear = Control<GearButton>("Gear", {1100, 300, 100, 60});
        wheel = Control<SteeringWheel>("Wheel", {400, 50, 200, 200});
        controls = Make("Controls")->AddComponent<VehicleControls>();
        controls->raceButton = race;
        controls->brakeButton = brake;
        controls->leftButton = left;
        controls->rightButton = right;
        controls->gearButton = gear;
        controls->steeringWheel = wheel;
        events();  // reads input from the first frame on
    }
    template <class T>
    T* Control(const char* name, Rect where) {
        engine::GameObject* object = Make(name, canvas->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = where.min();
        rect->sizeDelta = where.size();
        object->AddComponent<engine::Image>();
        return object->AddComponent<T>();
    }
    static Vector2 Centre(engine::Component* control) {
        return control->GetComponent<engine::RectTransform>()->GetWorldRect().center();
    }
    engine::EventSystem& events() { return engine::EventSystem::Current(); }
    InputState& input() { return InputState::Current(); }

    engine::Canvas* canvas = nullptr;
    HoldButton *race = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr;
    GearButton* gear = nullptr;
    SteeringWheel* wheel = nullptr;
    VehicleControls* controls = nullptr;
};

TEST_F(VehicleControlsTest, HoldButtonIsPressedWhileAPointerHoldsItOrTheKeyboardSaysSo) {
    events().PointerDown(Centre(race));
    EXPECT_TRUE(race->pressing);
    EXPECT_FALSE(brake->pressing);
    events().PointerMove({640, 600});  // the finger slides off: still holding the pedal
    EXPECT_TRUE(race->pressing);
    events().PointerUp({640, 600});
    EXPECT_FALSE(race->pressing);

    // A finger on the screen, through the frame's input.
    input().BeginTouch(0, Centre(brake));
    Frames(1);
    EXPECT_TRUE(brake->pressing);
    EXPECT_FLOAT_EQ(controls->Read().brake, 1.0f);
    input().EndTouch(0);
    Frames(1);
    EXPECT_FALSE(brake->pressing);
    EXPECT_FLOAT_EQ(controls->Read().brake, 0.0f);

    // The keyboard helper sets the flag itself.
    race->pressing = true;
    EXPECT_FLOAT_EQ(controls->Read().throttle, 1.0f);
    race->pressing = false;
    EXPECT_FLOAT_EQ(controls->Read().throttle, 0.0f);

    // Hidden while held, it lets go.
    events().PointerDown(Centre(race));
    race->gameObject()->SetActive(false);
    EXPECT_FALSE(race->pressing);
}

TEST_F(VehicleControlsTest, GearButtonPressFlipsTheVehicleGear) {
    auto* vehicle = Make("Bus")->AddComponent<VehicleController>();
    vehicle->controls = controls;
    EXPECT_EQ(events().Press(Centre(gear)), gear);
    Frames(1);
    EXPECT_EQ(vehicle->gear(), VehicleGear::kReverse);
    Frames(1);
    EXPECT_EQ(vehicle->gear(), VehicleGear::kReverse);  // one flip per press
    events().Press(Centre(gear));
    Frames(1);
    EXPECT_EQ(vehicle->gear(), VehicleGear::kForward);

    // Pressing down and sliding off is no press; two presses before a frame cancel out.
    events().PointerDown(Centre(gear));
    events().PointerUp({640, 600});
    gear->ChangeGear();
    gear->ChangeGear();
    Frames(1);
    EXPECT_EQ(vehicle->gear(), VehicleGear::kForward);

    input().SetGamepadConnected(true);
    input().PressGamepadButton(GamepadButton::North);
    Frames(2);  // held over two frames: still one change
    EXPECT_EQ(vehicle->gear(), VehicleGear::kReverse);
}

// The pad as the player bound it: A accelerates, the d-pad steers, the right trigger now
// changes gear (pulled past half way, once per pull) and no longer accelerates.
TEST_F(VehicleControlsTest, ReboundPadControlsDriveAndTheOldOnesNoLonger) {
    using engine::InputAction;
    using engine::PadControl;
    engine::InputBindings bindings = engine::InputBindings::Defaults();
    ASSERT_EQ(bindings.SetPad(InputAction::Accelerate, PadControl::South), std::nullopt);
    ASSERT_EQ(bindings.SetPad(InputAction::SteerRight, PadControl::DpadRight), std::nullopt);
    ASSERT_EQ(bindings.SetPad(InputAction::ChangeGear, PadControl::RightTrigger), std::nullopt);
    engine::ActionInput::Current().SetBindings(bindings);
    auto* vehicle = Make("Bus")->AddComponent<VehicleController>();
    vehicle->controls = controls;
    input().SetGamepadConnected(true);
    input().PressGamepadButton(GamepadButton::South);
    input().SetGamepadStick(GamepadStick::Left, {0.9f, 0});  // its right way is bound to nothing now
    Frames(1);
    VehicleInputs inputs = controls->Read();
    EXPECT_FLOAT_EQ(inputs.throttle, 1.0f);
    EXPECT_FLOAT_EQ(inputs.steer, 0.0f);
    input().PressGamepadButton(GamepadButton::DpadRight);
    Frames(1);
    EXPECT_FLOAT_EQ(controls->Read().steer, 1.0f);
    input().ReleaseGamepadButton(GamepadButton::DpadRight);
    input().SetGamepadStick(GamepadStick::Left, {0, 0});
    input().SetGamepadTrigger(GamepadTrigger::Right, 0.4f);
    Frames(1);
    EXPECT_EQ(vehicle->gear(), VehicleGear::kForward) << "under half way";
    input().SetGamepadTrigger(GamepadTrigger::Right, 0.9f);
    Frames(3);
    EXPECT_EQ(vehicle->gear(), VehicleGear::kReverse) << "once for the pull";
    input().ReleaseGamepadButton(GamepadButton::South);
    Frames(1);
    EXPECT_FLOAT_EQ(controls->Read().throttle, 0.0f) << "the trigger no longer accelerates";
}

TEST_F(VehicleControlsTest, SteeringWheelTurnsWithTheFingerWithinItsLockAndSpringsBack) {
    ASSERT_TRUE(VehicleControlSettings::Current().SetMode(2));
    Frames(1);
    ASSERT_TRUE(wheel->gameObject()->activeSelf());
    const Vector2 c = Centre(wheel);
    const Vector2 east = c + Vector2{100, 0}, south = c + Vector2{0, -100}, west = c + Vector2{-100, 0},
                  north = c + Vector2{0, 100};
    events().PointerDown(east);
    events().PointerMove(south);  // a clockwise quarter turn: to the right
    EXPECT_NEAR(wheel->angle(), 90, 1e-3f);
    EXPECT_NEAR(wheel->steer(), 1.0f / 3, 1e-4f);
    events().PointerMove(west);  // across the left side, where the finger's angle wraps
    events().PointerMove(north);
    events().PointerMove(east);
    EXPECT_NEAR(wheel->angle(), wheel->maxAngle, 1e-3f);  // held at full lock
    events().PointerMove(north);  // back at once from the stop
    EXPECT_NEAR(wheel->angle(), 180, 1e-3f);
    events().PointerMove(c + Vector2{2, 2});  // too near the centre to tell: ignored
    EXPECT_NEAR(wheel->angle(), 180, 1e-3f);
    // The picture turns clockwise on screen: counter-clockwise negative.
    EXPECT_NEAR((wheel->transform()->localRotation() * Vector3::right()).y, std::sin(-180 * engine::Quaternion::kDegToRad), 1e-4f);

    Frames(5);
    EXPECT_NEAR(wheel->angle(), 180, 1e-3f);  // held: stays
    events().PointerUp(north);
    Frames(5);
    EXPECT_NEAR(wheel->angle(), 180 - 5 * wheel->returnSpeed / 60, 0.01f);
    Frames(30);
    EXPECT_EQ(wheel->angle(), 0.0f);
}

TEST_F(VehicleControlsTest, TheModeDecidesWhichInputSteers) {
    struct Source {
        const char* name;
        std::function<void()> apply;
    } sources[] = {
        {"left button or key", [this] { left->pressing = true; }},
        {"right button or key", [this] { right->pressing = true; }},
        {"tilt right", [this] { input().SetAcceleration({0.3f, 0, -0.95f}); }},
        {"slight tilt", [this] { input().SetAcceleration({-0.03f, 0, -1}); }},
        {"wheel right", [this] { wheel->SetAngle(135); }},
        {"stick left", [this] { input().SetGamepadStick(GamepadStick::Left, {-0.8f, 0}); }},
    };
    // Steer sign per mode (buttons, tilt, wheel) for each source above. The keys hold the
    // steering buttons even where those are hidden, so they steer in every mode.
    const int expected[3][6] = {
        {-1, 1, 0, 0, 0, -1},
        {-1, 1, 1, 0, 0, -1},
        {-1, 1, 0, 0, 1, -1},
    };
    input().SetGamepadConnected(true);
    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_TRUE(VehicleControlSettings::Current().SetMode(mode));
        Frames(1);  // the mode's controls shown, the others hidden
        EXPECT_EQ(left->gameObject()->activeSelf(), mode == 0);
        EXPECT_EQ(wheel->gameObject()->activeSelf(), mode == 2);
        for (int s = 0; s < 6; ++s) {
            SCOPED_TRACE(std::string("mode ") + std::to_string(mode) + ", " + sources[s].name);
            sources[s].apply();
            Frames(1);
            const float steer = controls->Read().steer;
            EXPECT_EQ((steer > 0.05f) - (steer < -0.05f), expected[mode][s]);
            EXPECT_LE(std::abs(steer), 1.0f);
            // Back to rest for the next source.
            left->pressing = right->pressing = false;
            input().SetAcceleration({0, 0, -1});
            input().SetGamepadStick(GamepadStick::Left, {0, 0});
            wheel->SetAngle(0);
            Frames(10);  // the steering buttons ease back to the middle
            controls->Read();
        }
    }
}

TEST_F(VehicleControlsTest, HeldSteeringButtonsEaseInToFullLockAndLetGoBackToTheMiddle) {
    ASSERT_TRUE(VehicleControlSettings::Current().SetMode(0));
    auto steerAfter = [this](int frames) {
        float steer = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            steer = controls->Read().steer;
        }
        return steer;
    };
    right->pressing = true;
    EXPECT_NEAR(steerAfter(6), 0.5f, 0.02f) << "half way after 0.1 s";
    EXPECT_FLOAT_EQ(steerAfter(6), 1.0f) << "full lock after 0.2 s";
    right->pressing = false;
    EXPECT_NEAR(steerAfter(3), 0.5f, 0.02f) << "half way back after 0.05 s";
    EXPECT_FLOAT_EQ(steerAfter(3), 0.0f) << "straight after 0.1 s";

    // A tap, the way the keyboard gives one, turns the wheels a little.
    left->pressing = true;
    const float tap = steerAfter(3);
    left->pressing = false;
    EXPECT_LT(tap, -0.2f);
    EXPECT_GT(tap, -0.3f);
    EXPECT_FLOAT_EQ(steerAfter(6), 0.0f);
}

TEST_F(VehicleControlsTest, PedalsAndPadDriveInEveryMode) {
    input().SetGamepadConnected(true);
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        VehicleControlSettings::Current().SetMode(static_cast<VehicleControlMode>(mode));
        race->pressing = true;
        Frames(1);
        VehicleInputs inputs = controls->Read();
        EXPECT_FLOAT_EQ(inputs.throttle, 1.0f);
        EXPECT_FLOAT_EQ(inputs.brake, 0.0f);
        race->pressing = false;
        input().SetGamepadTrigger(GamepadTrigger::Right, 0.4f);
        input().SetGamepadTrigger(GamepadTrigger::Left, 0.7f);
        Frames(1);
        inputs = controls->Read();
        EXPECT_FLOAT_EQ(inputs.throttle, 0.4f);
        EXPECT_FLOAT_EQ(inputs.brake, 0.7f);
        input().SetGamepadTrigger(GamepadTrigger::Right, 0);
        input().SetGamepadTrigger(GamepadTrigger::Left, 0);
    }
    // A pad that is not connected gives nothing, and neither do disabled controls.
    input().SetGamepadTrigger(GamepadTrigger::Right, 1);
    input().SetGamepadConnected(false);
    Frames(1);
    EXPECT_FLOAT_EQ(controls->Read().throttle, 0.0f);
    race->pressing = true;
    controls->SetEnabled(false);
    EXPECT_FLOAT_EQ(controls->Read().throttle, 0.0f);
}

// A desktop feeds no tilt reading: there tilt is where the mouse is across the screen.
TEST_F(VehicleControlsTest, WithoutATiltSensorTiltModeHidesTheSteeringButtonsAndTheMouseSteers) {
    ASSERT_FALSE(engine::Input::hasAccelerometer());
    ASSERT_TRUE(VehicleControlSettings::Current().SetMode(1));
    Frames(1);
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FALSE(right->gameObject()->activeSelf());
    EXPECT_TRUE(race->gameObject()->activeSelf() && brake->gameObject()->activeSelf()) << "the pedals stay";

    const float width = static_cast<float>(engine::Screen::width());
    // The pointer resting left of the middle, where the last click left it, steers nothing
    // until the player moves it.
    input().SetPointer({0.2f * width, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(controls->Read().steer, 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(controls->Read().steer, 0.0f);
    const struct {
        float across;  // of the screen's width
        float low, high;
    } places[] = {
        {0.5f, 0, 0}, {0.52f, 0, 0}, {0.75f, 0.3f, 0.8f}, {0.95f, 1, 1}, {0.2f, -0.8f, -0.5f}, {0.0f, -1, -1},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.across);
        input().SetPointer({place.across * width, 300});
        Frames(1);
        const float steer = controls->Read().steer;
        EXPECT_GE(steer, place.low);
        EXPECT_LE(steer, place.high);
    }
    // Pressing a pedal with the mouse on the right keeps the steer the mouse gave before.
    input().SetPointer({0.05f * width, 300});
    Frames(1);
    const float before = controls->Read().steer;
    ASSERT_LT(before, -0.9f);
    input().SetPointer({0.9f * width, 100});
    input().PressMouseButton(0);
    Frames(1);
    EXPECT_FLOAT_EQ(controls->Read().steer, before);
    input().ReleaseMouseButton(0);
    Frames(1);
    EXPECT_GT(controls->Read().steer, 0.9f) << "let go, the mouse steers again";

    ASSERT_TRUE(VehicleControlSettings::Current().SetMode(0));
    Frames(1);
    EXPECT_TRUE(left->gameObject()->activeSelf() && right->gameObject()->activeSelf()) << "back with the buttons mode";
}

TEST_F(VehicleControlsTest, AnUnknownModeIsRefusedAndTheOldOneKept) {
    engine::LogCapture capture;
    VehicleControlSettings& settings = VehicleControlSettings::Current();
    ASSERT_TRUE(settings.SetMode(1));
    EXPECT_FALSE(settings.SetMode(3));
    EXPECT_FALSE(settings.SetMode(-1));
    EXPECT_EQ(settings.mode(), VehicleControlMode::kTilt);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "control mode 3 does not exist"));
}

}  // namespace
}  // namespace platform
