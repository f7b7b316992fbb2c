#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace render {

class SdlInput;

struct WindowOptions {
    std::string title = "Shuttle Trails";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    bool resizable = true;
    std::filesystem::path icon;  // the window's icon (a PNG); none: the desktop's default
};

// The game's SDL window with an OpenGL 3.3 core context (functions through libepoxy).
// Its size is the engine's Screen size; closing it asks the engine to quit; F11 toggles
// full screen. Throws std::runtime_error (after logging why) when it cannot open.
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    // A message box of the desktop, for a failure the player must see when there is no
    // window (one started from a menu has no terminal); false when none can be shown.
    static bool ShowErrorBox(const std::string& title, const std::string& message);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending SDL event: window events here, input ones go to `input`.
    void PumpEvents(SdlInput* input);
    void Present();  // shows the frame drawn since the last call

    int width() const { return width_; }    // drawable pixels
    int height() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    bool vsync() const { return vsync_; }
    void SetVsync(bool on);
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
    void Resize(int width, int height);
    void SetTitle(const std::string& title);
    // Applies a size or full-screen change the game made through Screen::SetResolution.
    void FollowScreen();
    SDL_Window* handle() const { return window_; }

private:
    void Resized();  // reads the drawable size and hands it to the engine's Screen
    void SetIcon(const std::filesystem::path& file);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullScreen_ = false;
    bool paused_ = false;  // the window lost the focus and has not regained it
    bool vsync_ = false;
};

}  // namespace render
