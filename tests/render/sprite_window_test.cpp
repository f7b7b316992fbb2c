/*
 * Draws one generated picture as a sprite in front of a camera with a black background and reads
 * single spots of the rendered window. The picture differs above and below and has a clear strip
 * on the right, so an upside-down sprite or one drawn without its alpha gives a wrong colour at a
 * sampled spot. The same sprite is then tinted and finally disabled, with a new frame drawn after
 * each change.
 */
#include "core/graphics/camera.h"
#include "core/graphics/sprite_renderer.h"
#include "core/graphics/texture.h"
#include "tests/render/xvfb_fixture.h"

#include <memory>

namespace render::test {
namespace {

// A 100 x 100 picture: red above, blue below, its right quarter see-through.
std::shared_ptr<engine::Texture> Picture() {
    auto picture = std::make_shared<engine::Texture>("sprites/flag", 100, 100);
    picture->pixels.resize(100 * 100 * 4);
    for (int row = 0; row < 100; ++row)      // rows from the bottom
        for (int column = 0; column < 100; ++column) {
            // Four bytes a pixel, RGBA: row 50, column 75 starts at byte (50 * 100 + 75) * 4 =
            // 20300.
            uint8_t* p = &picture->pixels[static_cast<size_t>(row * 100 + column) * 4];
            const bool top = row >= 50;
            p[0] = top ? 230 : 20;
            p[1] = 20;
            p[2] = top ? 20 : 230;
            // Clear pixels keep their red or blue bytes, so they would show up if alpha were
            // ignored.
            p[3] = column >= 75 ? 0 : 255;
        }
    return picture;
}

class SpriteWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto* camera = Make("camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -3});
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color::black();
        sprite_ = Make("flag")->AddComponent<engine::SpriteRenderer>();
        sprite_->sprite = Picture();
        // 100 pixels at 50 to the unit.
        sprite_->pixelsPerUnit = 50;  // two units across
    }
    engine::SpriteRenderer* sprite_ = nullptr;
};

TEST_F(SpriteWindowTest, APictureStandsUprightFacingTheCameraAndIsSeenThroughWhereItIsClear) {
    const PixelImage image = Frame();
    const int middle = kWidth / 2, quarter = kHeight / 4;
    // The texture's bytes 230 and 20 come out as 230 / 255 = 0.90 and 20 / 255 = 0.08. Both spots
    // lie left of the middle, clear of the see-through quarter.
    EXPECT_TRUE(LooksLike(image, middle - 20, kHeight / 2 - 20, {0.9f, 0.08f, 0.08f, 1}, 0.1f)) << "red above";
    EXPECT_TRUE(LooksLike(image, middle - 20, kHeight / 2 + 20, {0.08f, 0.08f, 0.9f, 1}, 0.1f)) << "blue below";
    // Its clear right quarter, and what lies beyond its edges, show the black behind it.
    const engine::Color clear = ColorAt(image, middle + 45, kHeight / 2 - 20);
    EXPECT_TRUE(Near(clear, engine::Color::black())) << clear.r << " " << clear.g << " " << clear.b;
    // quarter / 4 is a sixteenth of the window's height from the top, above the flag's edge.
    EXPECT_TRUE(LooksLike(image, middle, quarter / 4, engine::Color::black()));

    // The tint multiplies: red 0.9 * 0 = 0, green 0.08 * 1 = 0.08. The tolerance of 0.06 is
    // smaller than that green, so plain black does not pass.
    sprite_->color = {0, 1, 0, 1};  // tinted: no red or blue left
    const PixelImage tinted = Frame();
    EXPECT_TRUE(LooksLike(tinted, middle - 20, kHeight / 2 - 20, {0, 0.08f, 0, 1}, 0.06f));
    sprite_->SetEnabled(false);
    EXPECT_TRUE(LooksLike(Frame(), middle - 20, kHeight / 2 + 20, engine::Color::black()));
}

}  // namespace
}  // namespace render::test
