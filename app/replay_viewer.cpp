/*
 * Lets the person at the window set the pace and the view of a replay. The playing loop asks
 * FramesNow how many frames to run and calls BeforeFrame ahead of each, so a batch is drawn once.
 * Keys are read through the live key calls, and two draw hooks put the free camera in for the
 * drawing and take it out again. HoldEnd runs the same loop after the end.
 */
#include "app/replay_viewer.h"

#include "core/graphics/camera.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/input/input_state.h"
#include "core/input/key_code.h"
#include "core/system/logger.h"
#include "core/scene/transform.h"
#include "render/window_system.h"

#include <cmath>
#include <string>

namespace game {

using engine::KeyCode;

namespace {

engine::Transform* MainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform() : nullptr;
}

}  // namespace

// Without a window system the viewer installs nothing, and the other methods check the pointer
// before they use it.
ReplayViewer::ReplayViewer(engine::Engine& engine) : engine_(engine), windowSystem_(engine.GetSystem<render::WindowSystem>()) {
    if (!windowSystem_) return;
    ShowState();
    // The hooks capture `this`, so the destructor must clear them. `free_` changes only in
    // ReadKeys, outside a draw, so both hooks of one draw see the same value.
    windowSystem_->SetDrawHooks(
        [this] {
            engine::Transform* camera = MainCamera();
            if (!free_ || !camera) return;
            savedPosition_ = camera->position();
            savedRotation_ = camera->rotation();
            camera->SetPositionAndRotation(freePosition_, engine::Quaternion::Euler(pitch_, yaw_, 0));
        },
        [this] {
            engine::Transform* camera = MainCamera();
            if (free_ && camera) camera->SetPositionAndRotation(savedPosition_, savedRotation_);
        });
}

// A pause hides the speed: paused at 4x reads "paused", and "4x" is back once P is pressed again.
void ReplayViewer::ShowState() {
    if (!windowSystem_) return;
    std::string state = paused_ ? "paused" : fast_ ? "4x" : "playing";
    if (ended_) state = "ended, " + state;
    if (free_) state += ", free camera";
    windowSystem_->window().SetTitle("Shuttle Trails - replay " + state +
                                 " (P pause, F 4x, C free camera: arrows, Q/E, R/V; Esc stop)");
}

void ReplayViewer::HoldEnd() {
    ended_ = true;
    ShowState();
    // The game goes on with no input at all, so the result overlay comes up as it did.
    while (!stopped_ && !engine_.quitRequested()) {
        const int count = FramesNow();
        for (int i = 0; i < count; ++i) {
            BeforeFrame(i, count);
            engine_.Frame(1.0 / 60);
        }
    }
}

ReplayViewer::~ReplayViewer() {
    if (!windowSystem_) return;
    windowSystem_->SetDrawHooks({}, {});
    // A batch cut short by the end of the run leaves drawing off, as BeforeFrame turns it on only
    // for the last frame. It is turned on again here.
    windowSystem_->SetDrawing(true);
}

void ReplayViewer::ReadKeys() {
    const engine::InputState& input = engine::InputState::Current();
    const bool before[] = {paused_, fast_, free_};
    if (input.LiveKeyDown(KeyCode::Escape)) stopped_ = true;
    if (input.LiveKeyDown(KeyCode::P)) paused_ = !paused_;
    if (input.LiveKeyDown(KeyCode::F)) fast_ = !fast_;
    if (input.LiveKeyDown(KeyCode::C)) {
        free_ = !free_;
        // The free camera starts from the current view, so the picture does not jump. Roll is not
        // taken over: the hook builds the rotation from pitch and yaw alone.
        if (engine::Transform* camera = MainCamera(); free_ && camera) {
            freePosition_ = camera->position();
            const engine::Vector3 angles = camera->eulerAngles();
            pitch_ = angles.x;
            yaw_ = angles.y;
        }
    }
    if (before[0] != paused_ || before[1] != fast_ || before[2] != free_) ShowState();
}

// `seconds` is real time, so the camera moves equally fast at 1x, at 4x and while paused.
void ReplayViewer::MoveCamera(double seconds) {
    if (!free_) return;
    const engine::InputState& input = engine::InputState::Current();
    constexpr float kSpeed = 12, kTurn = 70;  // metres and degrees a second
    const auto step = static_cast<float>(seconds);
    auto held = [&input](KeyCode a, KeyCode b) { return input.LiveKey(a) || input.LiveKey(b); };
    if (input.LiveKey(KeyCode::Q)) yaw_ -= kTurn * step;
    if (input.LiveKey(KeyCode::E)) yaw_ += kTurn * step;
    const float radians = yaw_ * 3.14159265f / 180;
    // Both directions lie flat, whatever the pitch. Yaw 0 gives forward +z and right +x; yaw 90
    // gives forward +x and right -z.
    const engine::Vector3 forward{std::sin(radians), 0, std::cos(radians)};
    const engine::Vector3 right{std::cos(radians), 0, -std::sin(radians)};
    if (held(KeyCode::W, KeyCode::UpArrow)) freePosition_ = freePosition_ + forward * (kSpeed * step);
    if (held(KeyCode::S, KeyCode::DownArrow)) freePosition_ = freePosition_ - forward * (kSpeed * step);
    if (held(KeyCode::D, KeyCode::RightArrow)) freePosition_ = freePosition_ + right * (kSpeed * step);
    if (held(KeyCode::A, KeyCode::LeftArrow)) freePosition_ = freePosition_ - right * (kSpeed * step);
    if (input.LiveKey(KeyCode::R)) freePosition_.y += kSpeed * step;
    if (input.LiveKey(KeyCode::V)) freePosition_.y -= kSpeed * step;
}

int ReplayViewer::FramesNow() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // Polled before ReadKeys and MoveCamera, which both work on the live key state, and also while
    // paused, when no engine frame runs.
    engine::InputState::Current().PollLiveKeys();
    ReadKeys();
    MoveCamera(seconds);
    if (!paused_ || stopped_ || !windowSystem_) return paused_ ? 0 : fast_ ? kFastFrames : 1;
    // Still: the window's events are taken and the same moment drawn again, no frame runs.
    windowSystem_->BeforeFrame();
    windowSystem_->Render();
    return 0;
}

// With a count of 4, indices 0 to 2 run undrawn and index 3 is drawn; with a count of 1 the single
// frame is drawn.
void ReplayViewer::BeforeFrame(int index, int count) {
    if (windowSystem_) windowSystem_->SetDrawing(index == count - 1);
}

}  // namespace game
