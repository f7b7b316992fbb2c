#pragma once

#include "core/math/color.h"
#include "core/scene/engine.h"
#include "render/window_system.h"
#include "render/screenshot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace render::test {

// A rectangle of a picture in screen terms: pixels from the left and from the top, the far
// edges excluded.
struct ScreenBox {
    int x0, y0, x1, y1;
    ScreenBox Around(int x, int y, int reach) const { return {x - reach, y - reach, x + reach + 1, y + reach + 1}; }
};

// The real game's scenes in a small window, for tests of what a player sees and does: frames
// run at a fixed 1/60 s of game time, input arrives as SDL events through the window, and
// what was drawn is read back. Load a scene, run frames until something shows, look at the
// picture, press keys or the mouse.
class GameWindowTest : public ::testing::Test {
protected:
    // Half the interface's 1280x720 reference; ST_GAME_WINDOW_TEST_SIZE=WIDTHxHEIGHT draws at
    // another size (1280x720 for the pictures in docs/, kept with ST_RENDER_TEST_PICTURES).
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    int width() const { return width_; }
    int height() const { return height_; }

    void SetUp() override;
    void TearDown() override;
    // The operator settings the engine starts with; none unless a test gives some.
    virtual engine::Settings Settings() const { return {}; }

    engine::Engine& engine() { return *engine_; }
    WindowSystem& windowSystem() { return *windowSystem_; }

    // Runs frames until `done` holds (checked after each) or `maxFrames` ran; true when it
    // held. While a scene is prepared on the worker the frames wait for it in real time, so a
    // busy machine makes a test slower, never different.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void RunFrames(int count);
    PixelImage Picture();  // the frame as it stands (drawn now when the last one was skipped)
    // Draws one frame in `every` from now on: a play-through needs the window's events, not
    // a picture of every frame, and drawing is most of a frame's cost.
    void DrawOneFrameIn(int every);

    // A key or the left mouse button at a screen point, as SDL reports them to the window.
    void Key(SDL_Scancode key, bool down);
    void Mouse(int x, int y, bool down);

    // Where a UI element lies on screen.
    ScreenBox BoxOf(const engine::RectTransform& element) const;
    // Where a world point shows through a camera, or nothing when it is behind it.
    std::optional<std::pair<int, int>> PointOf(const engine::Camera& camera, const engine::Vector3& world) const;
    // How many pixels of the box (cut to the picture) pass `test`.
    static int Count(const PixelImage& image, ScreenBox box, const std::function<bool(const engine::Color&)>& test);

    // Mission level `level` with vehicle 0 as the start scene would open it, run until its
    // briefing's START can be pressed.
    bool OpenMissionLevel(int level);

private:
    class FrameThinner;
    std::unique_ptr<engine::Engine> engine_;
    WindowSystem* windowSystem_ = nullptr;
    FrameThinner* thinner_ = nullptr;
    int pictures_ = 0;
    int width_ = kWidth;
    int height_ = kHeight;
};

}  // namespace render::test
