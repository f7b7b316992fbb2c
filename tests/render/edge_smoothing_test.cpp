#include "core/graphics/camera.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "core/system/quality_settings.h"
#include "tests/render/xvfb_fixture.h"

#include <cmath>
#include <vector>

namespace render::test {
namespace {

using engine::Color;

// A white square over black straight ahead of the camera, turned a little, so its right edge
// runs steeply across the rows.
class EdgeSmoothingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto* camera = Make("camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -3});
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        auto* square = Make("square")->AddComponent<engine::MeshRenderer>();
        square->primitive = engine::PrimitiveKind::Box;
        square->SetMaterial(std::make_shared<engine::Material>("white"));
        square->material()->color = Color::white();
        square->material()->shader = "Unlit";
        square->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
        square->transform()->SetEulerAngles({0, 0, 14});
    }

    // How far, in pixels, the square's right edge strays from a straight line over the rows
    // it crosses: each row's edge lies where its brightness, summed from the middle out,
    // says; a staircase strays by up to half a step, a smoothed edge much less.
    double EdgeWobble(int quality) {
        engine::QualitySettings::SetQualityLevel(quality);
        const PixelImage image = Frame();
        std::vector<double> rows, edges;
        for (int y = kHeight / 2 - 45; y < kHeight / 2 + 45; ++y) {
            double covered = 0;
            for (int x = kWidth / 2; x < kWidth; ++x) covered += ColorAt(image, x, y).g;
            rows.push_back(y);
            edges.push_back(covered);
        }
        // Least squares line through (row, edge); the wobble is the spread around it.
        const double n = static_cast<double>(rows.size());
        double sy = 0, se = 0, syy = 0, sye = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            sy += rows[i], se += edges[i], syy += rows[i] * rows[i], sye += rows[i] * edges[i];
        }
        const double slope = (n * sye - sy * se) / (n * syy - sy * sy);
        const double offset = (se - slope * sy) / n;
        double spread = 0;
        for (size_t i = 0; i < rows.size(); ++i) spread += std::pow(edges[i] - (slope * rows[i] + offset), 2);
        return std::sqrt(spread / n);
    }
};

TEST_F(EdgeSmoothingTest, HighDrawsSmootherEdgesThanMediumAndLow) {
    const double low = EdgeWobble(0);
    const double medium = EdgeWobble(1);
    const double high = EdgeWobble(2);
    // Without smoothing the steps are whole pixels (LOW's are larger ones, blurred when
    // stretched).
    EXPECT_GT(medium, 0.2);
    EXPECT_LT(high, medium * 0.6) << "low " << low << " medium " << medium;
    EXPECT_LT(high, low * 0.6) << "low " << low << " medium " << medium;
}

}  // namespace
}  // namespace render::test
