/*
 * Opens the SDL window with its OpenGL context and keeps it in step with the engine's Screen.
 * Changes flow both ways: the desktop's reach Screen through Resized, and the game's reach the
 * window through FollowScreen, which ends in Resized again. PumpEvents turns window events into
 * quit, pause and resize calls before passing them on to the input. The context is made current in
 * the constructor, and the later steps there depend on it.
 */
#include "render/window.h"

#include "core/system/application.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/system/screen.h"
#include "core/graphics/texture2d.h"
#include "render/graphics_memory_probe.h"
#include "render/sdl_input.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <sched.h>

namespace render {

namespace {

// Takes SDL's last error text for both the log and the exception.
[[noreturn]] void Fail(const std::string& what) {
    std::string message = what + ": " + SDL_GetError();
    engine::Logger::Error(message);
    throw std::runtime_error(message);
}

// Mesa's software renderer starts a thread per processor it counts, which can be more than
// this process may run on; it is told how many it has, unless someone already chose.
void SizeSoftwareRendererThreads() {
    cpu_set_t usable;
    if (std::getenv("LP_NUM_THREADS") || sched_getaffinity(0, sizeof usable, &usable) != 0) return;
    // A process held to 4 of 64 processors sets "4". The final 0 keeps setenv from replacing a
    // value that is already there.
    setenv("LP_NUM_THREADS", std::to_string(std::max(1, CPU_COUNT(&usable))).c_str(), 0);
}

}  // namespace

Window::Window(const WindowOptions& options) {
    // Runs before the context is created, so the variable is in the environment when the driver
    // starts its threads.
    SizeSoftwareRendererThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) Fail("The window cannot start SDL video");
    // The attributes have to be set before SDL_CreateWindow, which picks the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    // A constructor that throws never reaches the destructor, so each failure from here on undoes
    // by hand what was already set up.
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        Fail("The window cannot open");
    }
    if (!options.icon.empty()) SetIcon(options.icon);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        Fail("OpenGL 3.3 is not available");
    }
    // The swap interval and glGetString below both act on the current context.
    SDL_GL_MakeCurrent(window_, context_);
    // Set before Resized, which hands this flag to Screen along with the size.
    fullScreen_ = options.fullScreen;
    SetVsync(options.vsync);
    Resized();
    engine::Logger::Info(std::string("Window open: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                         std::to_string(width_) + "x" + std::to_string(height_));
    ProbeGraphicsMemory();
}

bool Window::ShowErrorBox(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

// An icon that cannot be read or made costs a warning only; the window opens without it.
void Window::SetIcon(const std::filesystem::path& file) {
    std::string error;
    const auto picture = engine::Texture2D::LoadFromFile(file, &error);
    if (!picture) {
        engine::Logger::Warning("The window's icon " + file.string() + " cannot be read: " + error);
        return;
    }
    // SDL copies the pixels into the window's icon property (_NET_WM_ICON on X11).
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture->pixels().data()), picture->width(), picture->height(), 32, picture->width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Logger::Warning(std::string("The window's icon cannot be made: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

Window::~Window() {
    // Taken down in the reverse of the order they were made: context, window, then SDL's
    // subsystems.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Afterwards vsync_ tells what took hold, not what was asked: it is false when both intervals were
// refused.
void Window::SetVsync(bool on) {
    // Adaptive first, where the driver has it; then plain; off when neither works.
    if (on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)) {
        vsync_ = true;
        return;
    }
    if (on) engine::Logger::Warning(std::string("Vsync is not available: ") + SDL_GetError());
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
}

void Window::SetFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Logger::Error(std::string("Full screen cannot change: ") + SDL_GetError());
        return;
    }
    // Reached only when SDL made the change, so after a failure the flag still describes the real
    // window.
    fullScreen_ = on;
    Resized();
}

void Window::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::Logger::Error("Window size " + std::to_string(width) + "x" + std::to_string(height) + " is not valid");
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    Resized();
}

void Window::FollowScreen() {
    // Resized() keeps Screen equal to the window, so any difference came from the game.
    if (engine::Screen::fullScreen() != fullScreen_) SetFullScreen(engine::Screen::fullScreen());
    // A size is applied only to a windowed game, since full screen takes the desktop's.
    if (!fullScreen_ && (engine::Screen::width() != width_ || engine::Screen::height() != height_))
        Resize(engine::Screen::width(), engine::Screen::height());
}

void Window::Resized() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Screen hears only of a positive size, and only when the size or mode differs from what it
    // holds.
    if (width_ > 0 && height_ > 0 && (width_ != engine::Screen::width() || height_ != engine::Screen::height() ||
                                      fullScreen_ != engine::Screen::fullScreen()))
        engine::Screen::SetResolution(width_, height_, fullScreen_);
}

void Window::PumpEvents(SdlInput* input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: engine::Application::Quit(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
                else if (event.window.event == SDL_WINDOWEVENT_CLOSE) engine::Application::Quit();
                // Focus lost and regained is the desktop's form of the application's pause.
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_) {
                    // The flag pairs the calls: two focus losses in a row pause the engine once,
                    // and a gain without an earlier loss resumes nothing.
                    paused_ = true;
                    engine::Engine::Current().Pause(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
                    paused_ = false;
                    engine::Engine::Current().Pause(false);
                }
                break;
            case SDL_KEYDOWN:
                // Holding the key sends repeats, which would flip the mode back and forth.
                if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) ToggleFullScreen();
                break;
            default: break;
        }
        // Comes after the switch, so the input gets the size that a resize event has just set.
        // Events handled above, F11 among them, are passed on too.
        if (input) input->Handle(event, width_, height_);
    }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace render
