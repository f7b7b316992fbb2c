/*
 * Builds a small night-road scene and renders it twice with one difference, the spot lamp switched
 * off and then on, so that a change in brightness can only come from the lamp. Patch averages a
 * small square of each picture, and the tests compare the same square in both. With a low, weak
 * sun the renderer must report dusk and the lamp must brighten the road ahead; with a high, strong
 * sun it must not.
 */
#include "core/graphics/camera.h"
#include "core/graphics/light.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "core/graphics/render_settings.h"
#include "tests/render/xvfb_fixture.h"

namespace render::test {
namespace {

// A grey road seen from behind and above a head lamp that points along it, dipped, under a
// sun at the given elevation.
class SpotLightsTest : public WindowTest {
protected:
    // The sun's elevation is in degrees. Lamp, road and ambient light are fixed, so two tests
    // differ only in their sun.
    void Build(float sunElevation, float sunIntensity) {
        auto* camera = Make("camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 4, -6});
        camera->transform()->SetEulerAngles({30, 0, 0});
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color::black();
        auto* road = Make("road")->AddComponent<engine::MeshRenderer>();
        road->primitive = engine::PrimitiveKind::Box;
        road->transform()->SetPosition({0, -0.5f, 10});
        road->transform()->SetLocalScale({8, 1, 40});
        road->SetMaterial(std::make_shared<engine::Material>("asphalt"));
        road->material()->color = {0.4f, 0.4f, 0.4f, 1};
        auto* sun = Make("sun")->AddComponent<engine::Light>();
        sun->transform()->SetEulerAngles({sunElevation, 40, 0});
        sun->intensity = sunIntensity;
        engine::RenderSettings::SetAmbientLight({0.15f, 0.15f, 0.18f, 1});
        GameObject* lamp = Make("lamp");
        lamp->transform()->SetPosition({0, 0.7f, 0});
        // Tipped down 8 degrees from a height of 0.7, the beam's axis meets a road at height 0
        // about 5 units ahead (0.7 / tan 8°).
        lamp->transform()->SetEulerAngles({8, 0, 0});
        head_ = lamp->AddComponent<engine::Light>();
        head_->type = engine::LightType::Spot;
        head_->range = 35;
        head_->spotAngle = 50;
        head_->intensity = 2.0f;
    }
    // The mean red of the 10 x 10 pixels from (x0, y0).
    static double Patch(const PixelImage& image, int x0, int y0) {
        double sum = 0;
        for (int y = y0; y < y0 + 10; ++y)
            for (int x = x0; x < x0 + 10; ++x) sum += ColorAt(image, x, y).r;
        // 100 is the 10 x 10 pixel count and has to change with the loop bounds.
        return sum / 100;
    }
    using GameObject = engine::GameObject;
    // Null until Build runs, so a test calls Build before it switches the lamp.
    engine::Light* head_ = nullptr;
};

TEST_F(SpotLightsTest, AtDuskTheHeadLampLightsTheRoadAheadAndOnlyThere) {
    Build(5, 0.35f);
    head_->SetEnabled(false);
    const PixelImage dark = Frame();
    head_->SetEnabled(true);
    const PixelImage lit = Frame();
    ASSERT_TRUE(windowSystem().scene().dusk());
    // The patch is centred across the picture, two fifths of the way down. The middle row looks
    // down 30 degrees from height 4 and meets the road near z = 0.9, so rows above it see road
    // further ahead of the lamp.
    const int ahead = kWidth / 2 - 5, aheadRow = kHeight * 2 / 5;
    EXPECT_GT(Patch(lit, ahead, aheadRow), Patch(dark, ahead, aheadRow) + 0.15);
    // Behind the lamp, at the bottom of the picture, the road stays as it was.
    ASSERT_GT(Patch(dark, ahead, kHeight - 12), 0.02) << "the patch is not on the road";
    // Ten rows from kHeight - 12 end at kHeight - 3, inside the picture. The 0.02 check before
    // this keeps two black patches from passing as equal.
    EXPECT_NEAR(Patch(lit, ahead, kHeight - 12), Patch(dark, ahead, kHeight - 12), 0.01);
}

TEST_F(SpotLightsTest, InDaylightTheHeadLampsStayOff) {
    Build(60, 1.1f);
    head_->SetEnabled(false);
    const PixelImage without = Frame();
    head_->SetEnabled(true);
    const PixelImage with = Frame();
    EXPECT_FALSE(windowSystem().scene().dusk());
    const int ahead = kWidth / 2 - 5, aheadRow = kHeight * 2 / 5;
    // 0.005 is little more than one step of an 8-bit channel (1/255 is about 0.004).
    EXPECT_NEAR(Patch(with, ahead, aheadRow), Patch(without, ahead, aheadRow), 0.005);
}

}  // namespace
}  // namespace render::test
