/*
 * Builds the window, renderers, input and optional sound, and runs them through the engine's frame
 * hooks. BeforeFrame brings in size changes and events, and Render draws, saves screenshots,
 * presents and then waits for the frame rate. The renderers share one texture cache and need the
 * window's context, which sets the order of construction and teardown.
 */
#include "render/window_system.h"

#include "core/system/application.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/math/motion_smoothing.h"
#include "core/ui/keyboard_focus.h"
#include "render/screenshot.h"

namespace render {

WindowSystem::WindowSystem(const WindowSystemOptions& options) : options_(options) {
    window_ = std::make_unique<Window>(options.window);
    // Made before the scene and UI renderers, which are both given a reference to it.
    textures_ = std::make_unique<TextureCache>();
    scene_ = std::make_unique<SceneRenderer>(*textures_);
    ui_ = std::make_unique<UiPainter>(*textures_, options.iconFont);
    engine::Engine& engine = engine::Engine::Current();
    if (options.audio) audio_ = &engine.GetOrAddSystem<AudioOutput>();
    engine.GetOrAddSystem<engine::MotionSmoothing>();
    // The input state's turn comes after this one's, so it snapshots the events pumped here.
    input_ = std::make_unique<SdlInput>(engine.GetOrAddSystem<engine::InputState>());
    engine.GetOrAddSystem<engine::KeyboardFocus>();
}

WindowSystem::~WindowSystem() {
    // GL objects go before the context they live in.
    ui_.reset();
    scene_.reset();
    textures_.reset();
    input_.reset();
    window_.reset();
}

WindowSystem& WindowSystem::Install(engine::Engine& engine, const WindowSystemOptions& options) {
    // A second window is never opened: the engine refuses the second window system before making it.
    return engine.AddSystem<WindowSystem>(options);
}

void WindowSystem::BeforeFrame() {
    // Goes before the pump, because a resize event there would overwrite a size the game has just
    // put in Screen.
    window_->FollowScreen();
    window_->PumpEvents(input_.get());
}

void WindowSystem::Draw() {
    const int width = window_->width(), height = window_->height();
    scene_->Render(width, height);
    ui_->Prepare(width, height);
    scene_->StretchOntoWindow(width, height);
    ui_->Draw();
}

void WindowSystem::Render() {
    // Screenshot requests stay queued while drawing is off and are served by the next frame drawn.
    if (!drawing_) return;
    if (beforeDraw_) beforeDraw_();
    Draw();
    if (afterDraw_) afterDraw_();
    // Saved before Present, since a swap leaves the back buffer's contents undefined.
    for (const auto& path : screenshots_) Screenshot::Save(path);
    screenshots_.clear();
    if (!options_.present) return;
    window_->Present();
    if (!firstFrameShown_ && (scene_->lastDrawCalls() > 0 || ui_->lastDrawnVertices() > 0)) NoteFirstFrame();
    pacer_.Wait(engine::Application::targetFrameRate());
}

void WindowSystem::NoteFirstFrame() {
    firstFrameShown_ = FramePacer::Clock::now();
    if (!options_.launchedAt) return;
    auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(*firstFrameShown_ - *options_.launchedAt);
    engine::Logger::Info("First frame on screen " + std::to_string(milliseconds.count()) + " ms after launch");
}

double WindowSystem::FrameDelta() {
    auto now = FramePacer::Clock::now();
    // The first call has no earlier one to measure from and returns 1/60; later, calls 20 ms apart
    // return 0.02.
    double seconds = deltaStarted_ ? std::chrono::duration<double>(now - lastDelta_).count() : 1.0 / 60.0;
    deltaStarted_ = true;
    lastDelta_ = now;
    return seconds;
}

}  // namespace render
