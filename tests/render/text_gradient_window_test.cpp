#include "core/ui/canvas.h"
#include "core/scene/find_objects.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "widgets/text_gradient.h"
#include "tests/render/xvfb_fixture.h"

namespace render::test {
namespace {

// The game title's gradient as the window paints it: the glyphs' top rows in the start
// colour, their bottom rows in the end colour, whatever the label's own colour.
TEST_F(WindowTest, TheTitlesGradientRunsFromItsTopColourToItsBottomColour) {
    Make("canvas")->AddComponent<engine::Canvas>();
    auto* object = Make("Title", engine::FindObjectOfType<engine::Canvas>()->transform());
    auto* label = object->AddComponent<engine::Text>();
    auto* layout = engine::RectTransform::Ensure(object);
    layout->SetAnchors({0, 0}, {1, 1});
    layout->sizeDelta = {0, 0};
    label->text = "SHUTTLE TRAILS";
    label->fontSize = 170;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::green();
    auto* gradient = object->AddComponent<game::TextGradient>();
    gradient->StartColor = {255, 226, 110, 255};  // gold
    gradient->EndColor = {235, 60, 25, 255};      // deep orange

    const PixelImage image = Frame();
    // The rows the glyphs cover, then their colour near the top and near the bottom.
    int top = image.height, bottom = -1;
    auto lit = [&](int x, int y) { const uint8_t* p = image.At(x, y); return p[0] + p[1] + p[2] > 150; };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (lit(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(bottom - top, 8) << "no title drawn";
    auto meanGreen = [&](int y0, int y1) {
        double sum = 0;
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < image.width; ++x)
                if (lit(x, y)) {
                    sum += image.At(x, y)[1];
                    ++count;
                }
        return count ? sum / count : 0.0;
    };
    const int quarter = (bottom - top) / 4;
    const double upper = meanGreen(top, top + quarter), lower = meanGreen(bottom - quarter, bottom);
    EXPECT_GT(upper, 170) << "gold at the top";
    EXPECT_LT(lower, 130) << "orange at the bottom";
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width; ++x)
            if (lit(x, y)) {
                ASSERT_GE(image.At(x, y)[0], image.At(x, y)[1]) << "the label's own green shows at " << x << "," << y;
            }
}

}  // namespace
}  // namespace render::test
