/*
 * Feeds made-up SDL events into the real event queue, runs a frame and checks what the engine's
 * input state, screen size and quit flag then say. Push only queues an event; it takes effect when
 * Frame runs, so the tests go in steps of push, frame, check. The later tests cover what else a
 * frame must do: write a requested screenshot, keep working after a second install is refused, and
 * deliver keys when the window system is installed after the input state.
 */
#include "core/system/application.h"
#include "core/graphics/camera.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/system/screen.h"
#include "core/graphics/texture2d.h"
#include "tests/render/xvfb_fixture.h"

#include <SDL.h>

#include <filesystem>

namespace render::test {
namespace {

using engine::KeyCode;

class WindowSystemTest : public WindowTest {
protected:
    // SDL copies the event into its queue, so a local event can be changed and pushed again.
    // SDL_PushEvent returns 1 only when the event was queued. A failed ASSERT here leaves Push,
    // not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Only the scancode is filled in and the keycode stays 0, so these tests need keys to be
    // mapped by their scancode.
    static SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        return e;
    }
    // Looked up on each call, not kept, because one test replaces the engine halfway.
    engine::InputState& input() { return engine::InputState::Current(); }
};

TEST_F(WindowSystemTest, KeysReachTheInputStateInTheFrameAfterThem) {
    const std::pair<SDL_Scancode, KeyCode> keys[] = {
        {SDL_SCANCODE_W, KeyCode::W},       {SDL_SCANCODE_A, KeyCode::A},   {SDL_SCANCODE_S, KeyCode::S},
        {SDL_SCANCODE_D, KeyCode::D},       {SDL_SCANCODE_UP, KeyCode::UpArrow}, {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_TAB, KeyCode::Tab},   {SDL_SCANCODE_M, KeyCode::M},   {SDL_SCANCODE_F, KeyCode::F},
        {SDL_SCANCODE_L, KeyCode::L},       {SDL_SCANCODE_SPACE, KeyCode::Space},
    };
    // Each key is released before the next is pressed, so none is still held when the axes are
    // checked after the loop.
    for (auto [scancode, key] : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        Push(Key(SDL_KEYDOWN, scancode));
        Frame();
        EXPECT_TRUE(input().GetKeyDown(key));
        Push(Key(SDL_KEYUP, scancode));
        Frame();
        EXPECT_TRUE(input().GetKeyUp(key));
        EXPECT_FALSE(input().GetKey(key));
    }
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    Frame();
    // The axes reach exactly 1 in the first frame, with no easing in.
    EXPECT_EQ(input().GetAxis("Vertical"), 1);
    EXPECT_EQ(input().GetAxis("Horizontal"), 1);
}

TEST_F(WindowSystemTest, MouseAndFingersArriveWithTheOriginAtTheBottomLeft) {
    // The X server reports where its own pointer is when the window appears; let that pass first.
    Frame();
    // SDL_FlushEvents drops only what is already in the queue, so SDL_PumpEvents first brings in
    // what the X server still has waiting.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 40;
    Push(move);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 40;
    Push(press);
    Frame();
    // SDL counts y down from the top and the engine up from the bottom: 40 from the top is kHeight
    // - 40.
    EXPECT_EQ(input().pointer(), (engine::Vector2{100, kHeight - 40}));
    EXPECT_TRUE(input().GetMouseButtonDown(0));

    // The event's xrel and yrel stay 0, so the axes have to come from the change in position: 100
    // to 130 across, and 40 to 20, which is upwards in SDL's coordinates.
    move.motion.x = 130;
    move.motion.y = 20;  // 30 right, 20 up
    Push(move);
    Frame();
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 30 * engine::InputState::kMouseAxisSensitivity);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), 20 * engine::InputState::kMouseAxisSensitivity);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 777;
    // SDL gives finger positions as fractions of the window from the top left, so 0.75 down
    // becomes 0.25 up.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    Push(finger);
    Frame();
    ASSERT_EQ(input().touches().size(), 1u);
    // SDL's finger id 777 is turned into the engine's own number, 0 for the first finger down.
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    EXPECT_EQ(input().touches()[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(input().touches()[0].position, (engine::Vector2{kWidth * 0.25f, kHeight * 0.25f}));
    finger.type = SDL_FINGERUP;
    Push(finger);
    Frame();
    // A lifted finger is still listed in the frame that reports its end.
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].phase, engine::TouchPhase::Ended);
}

TEST_F(WindowSystemTest, GamepadButtonsAndSticksReachTheEngine) {
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Push(button);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick axes are negative upwards, so -32767 becomes +1 in the engine.
    axis.caxis.value = -32767;  // pushed up
    Push(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // Triggers run from 0 to 32767, so 16384 is just over one half.
    axis.caxis.value = 16384;
    Push(axis);
    Frame();
    EXPECT_TRUE(input().GetGamepadButtonDown(engine::GamepadButton::South));
    EXPECT_FLOAT_EQ(input().gamepad().sticks[0].y, 1);
    EXPECT_NEAR(input().gamepad().triggers[1], 0.5f, 0.01f);
    // The left stick drives the same axis as the W key does.
    EXPECT_EQ(input().GetAxis("Vertical"), 1);
}

TEST_F(WindowSystemTest, ClosingTheWindowQuitsAndResizingUpdatesTheScreen) {
    EXPECT_EQ(engine::Screen::width(), kWidth);
    EXPECT_EQ(engine::Screen::height(), kHeight);
    engine::Screen::SetResolution(400, 300, false);  // the game asks for a new size
    // The new size is checked only after a frame, on both the window and the engine's Screen.
    Frame();
    EXPECT_EQ(windowSystem().window().width(), 400);
    EXPECT_EQ(engine::Screen::width(), 400);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    // Quitting is a flag on an engine that is still alive here, so it can be asked after the
    // frame.
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(WindowSystemTest, ScreenshotIsWrittenAsAPngOfTheWindowSize) {
    auto* camera = Make("camera")->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::green();
    auto path = engine().dataDir() / "shot.png";
    // The request comes before the frame, and the file must be there once that frame is done.
    windowSystem().RequestScreenshot(path);
    Frame();

    ASSERT_TRUE(std::filesystem::exists(path));
    auto picture = engine::Texture2D::LoadFromFile(path, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), kWidth);
    EXPECT_EQ(picture->height(), kHeight);
    // PNG is lossless, so the background colour can be compared exactly.
    EXPECT_EQ(picture->GetPixel(kWidth / 2, kHeight / 2), engine::Color::green());

    engine::LogCapture capture;
    // Save does not make the missing folder; it returns false and logs an error.
    EXPECT_FALSE(Screenshot::Save(engine().dataDir() / "missing-folder" / "shot.png"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot be written"));
}

TEST_F(WindowSystemTest, ASecondInstallIsRefusedAndTheFirstKeepsServingTheFrames) {
    engine::LogCapture log;
    // The refused install hands back the system already in place, hence the comparison of
    // addresses.
    EXPECT_EQ(&InstallTestWindowSystem(engine(), kWidth, kHeight), &windowSystem());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "render::WindowSystem system: the second one is refused"));
    auto* camera = Make("camera")->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::green();
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    // This one frame has to both draw the scene and deliver the key pushed before it.
    EXPECT_TRUE(LooksLike(Frame(), kWidth / 2, kHeight / 2, engine::Color::green()));
    EXPECT_TRUE(input().GetKeyDown(KeyCode::W));
}

TEST_F(WindowSystemTest, InstalledAfterTheInputStateKeysStillArriveInTheNextFrame) {
    // The fixture's engine goes before the new one is made, and windowSystem_ is set again below
    // so that Frame runs on the new window.
    engine_.reset();
    engine::EngineOptions options;
    options.headless = false;
    engine_ = std::make_unique<engine::Engine>(options);
    input();  // something read input before the window was there
    windowSystem_ = &InstallTestWindowSystem(*engine_, kWidth, kHeight);
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_S));
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::S));
}

}  // namespace
}  // namespace render::test
