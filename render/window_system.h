#pragma once

#include "core/scene/engine.h"
#include "render/audio_output.h"
#include "render/frame_pacer.h"
#include "render/scene_renderer.h"
#include "render/sdl_input.h"
#include "render/texture_cache.h"
#include "render/ui_painter.h"
#include "render/window.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace render {

struct WindowSystemOptions {
    WindowOptions window;
    bool audio = true;
    bool present = true;  // swap and pace each frame; tests turn it off to read pixels back
    std::filesystem::path iconFont = UiFonts::kIcons;  // the UI's pictograms; words stand in without it
    // When the program started: the first frame with something on it is logged with the time since.
    std::optional<std::chrono::steady_clock::time_point> launchedAt;
};

// The windowed game as one engine system. BeforeFrame: window and input events into the
// engine's InputState. Render: the scene, then the UI, then any screenshot asked for,
// then Present and the wait for the target frame rate. Sound is an engine system of its
// own (AudioOutput), added alongside. Its turn is the first of each frame, so the frame sees
// the events that came before it wherever the window system was installed:
//
//     engine::Engine engine(options);
//     auto& windowSystem = render::WindowSystem::Install(engine);
//     ... load the first scene ...
//     while (!engine.quitRequested()) engine.Frame(windowSystem.FrameDelta());
class WindowSystem : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kWindow;
    explicit WindowSystem(const WindowSystemOptions& options = {});
    ~WindowSystem() override;
    // Adds the window system to the engine; a second call is refused (logged) and returns the first.
    static WindowSystem& Install(engine::Engine& engine, const WindowSystemOptions& options = {});

    void BeforeFrame() override;
    void Render() override;

    // Real seconds since the previous call: the delta to hand to Engine::Frame.
    double FrameDelta();
    // Saves the next frame drawn as a PNG at `path`.
    void RequestScreenshot(std::filesystem::path path) { screenshots_.push_back(std::move(path)); }
    // Draws scene and UI into the back buffer now (what Render does before presenting).
    void Draw();
    // Off: Render draws and presents nothing (a replay shown faster skips frames). On by default.
    void SetDrawing(bool on) { drawing_ = on; }
    // Run just before and after every Draw (a replay's free camera takes the view for it alone).
    void SetDrawHooks(std::function<void()> before, std::function<void()> after) {
        beforeDraw_ = std::move(before);
        afterDraw_ = std::move(after);
    }

    Window& window() { return *window_; }
    SceneRenderer& scene() { return *scene_; }
    UiPainter& ui() { return *ui_; }
    TextureCache& textures() { return *textures_; }
    AudioOutput* audio() { return audio_; }
    // When the first frame that showed anything (scene or UI) was done presenting.
    std::optional<FramePacer::Clock::time_point> firstFrameShown() const { return firstFrameShown_; }

private:
    void NoteFirstFrame();

    WindowSystemOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<SdlInput> input_;
    AudioOutput* audio_ = nullptr;  // an engine system of its own
    FramePacer pacer_;
    std::vector<std::filesystem::path> screenshots_;
    std::optional<FramePacer::Clock::time_point> firstFrameShown_;
    bool deltaStarted_ = false;
    bool drawing_ = true;
    std::function<void()> beforeDraw_, afterDraw_;
    FramePacer::Clock::time_point lastDelta_{};
};

}  // namespace render
