#pragma once

#include "core/math/color.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "render/window_system.h"
#include "render/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace render::test {

// Points SDL at a display for its x11 driver (Xvfb, started for this test program when
// there is no DISPLAY, stopped at its end), Mesa's software renderer and the dummy
// sound driver. Returns false when no display can be had.
bool PrepareDisplay();

// The window system in a window of that size on `engine` (made with headless off) that draws but
// never presents, so each frame can be read back; no sound.
WindowSystem& InstallTestWindowSystem(engine::Engine& engine, int width, int height,
                               const std::filesystem::path& iconFont = UiFonts::kIcons);
// Reads back the frame just drawn; ST_RENDER_TEST_PICTURES=folder keeps it as a PNG there,
// named after the test and numbered by `pictures`.
PixelImage CaptureForTest(WindowSystem& windowSystem, int& pictures);

// An engine with the window system in a small window that draws but never presents, so the
// frame can be read back.
class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;
    // The icon font the window's painter reads.
    virtual std::filesystem::path IconFont() const { return UiFonts::kIcons; }

    engine::Engine& engine() { return *engine_; }
    WindowSystem& windowSystem() { return *windowSystem_; }
    engine::GameObject* Make(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
    // Runs one engine frame (which draws) and reads the picture back.
    PixelImage Frame();

    std::unique_ptr<engine::Engine> engine_;
    WindowSystem* windowSystem_ = nullptr;
    int pictures_ = 0;
};

// Pixel checks in screen terms: x from the left, y from the top.
engine::Color ColorAt(const PixelImage& image, int x, int y);
bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.08f);
::testing::AssertionResult LooksLike(const PixelImage& image, int x, int y, const engine::Color& expected,
                                     float tolerance = 0.08f);

}  // namespace render::test
