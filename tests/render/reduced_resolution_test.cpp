#include "core/graphics/camera.h"
#include "core/graphics/light.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "core/system/quality_settings.h"
#include "core/system/render_resolution.h"
#include "core/graphics/render_settings.h"
#include "tests/render/xvfb_fixture.h"

namespace render::test {
namespace {

using engine::Color;

// Pixels of the middle row that are neither of the two colours: the width of the blended
// edges between them.
int InBetweenPixels(const PixelImage& image, Color a, Color b) {
    int count = 0;
    for (int x = 0; x < image.width; ++x) {
        const Color c = ColorAt(image, x, image.height / 2);
        if (!Near(c, a, 0.1f) && !Near(c, b, 0.1f)) ++count;
    }
    return count;
}

TEST_F(WindowTest, AReducedRenderResolutionIsStretchedOverTheWholeWindow) {
    const Color blue{0.1f, 0.2f, 0.6f, 1};
    auto* camera = Make("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -3});
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = blue;
    auto* box = Make("box")->AddComponent<engine::MeshRenderer>();
    box->primitive = engine::PrimitiveKind::Box;
    box->SetMaterial(std::make_shared<engine::Material>("box"));
    box->material()->color = Color::red();
    engine::RenderSettings::SetAmbientLight({1, 1, 1, 1});
    engine::QualitySettings::SetQualityLevel(1);  // full size, edges as drawn

    const PixelImage full = Frame();
    const Color middle = ColorAt(full, kWidth / 2, kHeight / 2);
    EXPECT_LE(InBetweenPixels(full, middle, blue), 4);

    // A whole number of window pixels to a picture pixel copies each as a square; any other
    // ratio blends neighbours over the stretch.
    const struct {
        int width, height;
        bool whole;
    } sizes[] = {{kWidth / 8, kHeight / 8, true}, {kWidth / 3 + 1, kHeight / 3, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        engine::RenderResolution::Set(size.width, size.height);
        const PixelImage reduced = Frame();
        // The same picture: the box in the middle, the background at the far corner (the
        // target covers the whole window, not its lower-left part)...
        EXPECT_TRUE(LooksLike(reduced, kWidth / 2, kHeight / 2, middle, 0.1f));
        EXPECT_TRUE(LooksLike(reduced, kWidth - 2, 2, blue, 0.05f));
        // ...but from fewer pixels.
        if (size.whole) {
            EXPECT_EQ(InBetweenPixels(reduced, middle, blue), 0);
            for (int x = 0; x < kWidth; x += 8)
                for (int k = 1; k < 8; ++k) EXPECT_TRUE(LooksLike(reduced, x + k, kHeight / 2, ColorAt(reduced, x, kHeight / 2), 0.01f));
        } else {
            EXPECT_GE(InBetweenPixels(reduced, middle, blue), 2);
        }
    }

    engine::RenderResolution::Clear();
    EXPECT_LE(InBetweenPixels(Frame(), middle, blue), 4);
}

}  // namespace
}  // namespace render::test
