/*
 * Ties the window, the scene renderer and the interface painter together as one engine system.
 * BeforeFrame pumps window events into the input state; Render then draws scene and interface,
 * saves queued screenshots, presents the picture and waits out the rest of the frame. Scene and
 * interface share one texture cache, and all three are made after the window and released before
 * it.
 */
#include "render/front_end.h"

#include "core/application.h"
#include "core/input_state.h"
#include "core/logger.h"
#include "core/motion_smoothing.h"
#include "core/keyboard_focus.h"
#include "render/screenshot.h"

namespace render {

FrontEnd::FrontEnd(const FrontEndOptions& options) : options_(options) {
    window_ = std::make_unique<Window>(options.window);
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

FrontEnd::~FrontEnd() {
    // GL objects go before the context they live in.
    ui_.reset();
    // Scene and interface were both handed a reference to the texture cache, so it goes only after
    // them.
    scene_.reset();
    textures_.reset();
    input_.reset();
    window_.reset();
}

FrontEnd& FrontEnd::Install(engine::Engine& engine, const FrontEndOptions& options) {
    // A second window is never opened: the engine refuses the second front end before making it.
    return engine.AddSystem<FrontEnd>(options);
}

void FrontEnd::BeforeFrame() {
    window_->FollowScreen();
    window_->PumpEvents(input_.get());
}

void FrontEnd::Draw() {
    const int width = window_->width(), height = window_->height();
    scene_->Render(width, height);
    ui_->Prepare(width, height);
    scene_->StretchOntoWindow(width, height);
    ui_->Draw();
}

void FrontEnd::Render() {
    // While drawing is off nothing below runs: no callbacks and no pacing, and requested
    // screenshots stay queued.
    if (!drawing_) return;
    if (beforeDraw_) beforeDraw_();
    Draw();
    if (afterDraw_) afterDraw_();
    // Saved after afterDraw_, so they include what it draws, and before the present check, so they
    // work without presenting too.
    for (const auto& path : screenshots_) Screenshot::Save(path);
    screenshots_.clear();
    if (!options_.present) return;
    window_->Present();
    // A frame without scene draw calls or interface vertices is blank and does not count as the
    // first.
    if (!firstFrameShown_ && (scene_->lastDrawCalls() > 0 || ui_->lastDrawnVertices() > 0)) NoteFirstFrame();
    pacer_.Wait(engine::Application::targetFrameRate());
}

void FrontEnd::NoteFirstFrame() {
    firstFrameShown_ = FramePacer::Clock::now();
    if (!options_.launchedAt) return;
    auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(*firstFrameShown_ - *options_.launchedAt);
    engine::Logger::Info("First frame on screen " + std::to_string(milliseconds.count()) + " ms after launch");
}

double FrontEnd::FrameDelta() {
    auto now = FramePacer::Clock::now();
    // The first call has no earlier time to measure from, so it returns 1/60 s; later ones return
    // the real time elapsed, however long.
    double seconds = deltaStarted_ ? std::chrono::duration<double>(now - lastDelta_).count() : 1.0 / 60.0;
    deltaStarted_ = true;
    lastDelta_ = now;
    return seconds;
}

}  // namespace render
