/*
 * Checks the colours TextGradient writes into a mesh, using a hand-built label of two quads and no
 * rendering. The fixture creates one gradient component on first use and keeps it for the whole
 * test, so properties set early in a test apply to every later probe. Most expectations go through
 * a probe vertex added to the label, whose resulting colour is read back.
 */
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "widgets/text_gradient.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace game {
namespace {

using Rgba = std::array<int, 4>;

// Two glyph quads of a one-line label, 10 units high, side by side over 0..40, in the
// label's own colour.
std::vector<engine::UIVertex> OneLineLabel() {
    std::vector<engine::UIVertex> vertices;
    // Corners run bottom-left, top-left, top-right, bottom-right, so each quad's first vertex lies
    // on the bottom edge.
    for (float left : {0.0f, 20.0f})
        for (auto [x, y] : {std::pair{left, 0.0f}, {left, 10.0f}, {left + 20, 10.0f}, {left + 20, 0.0f}}) {
            engine::UIVertex v;
            v.position = {x, y, 0};
            v.color[0] = 40, v.color[1] = 200, v.color[2] = 90, v.color[3] = 128;  // the label's colour
            v.uv0 = {x / 40, y / 10};
            vertices.push_back(v);
        }
    return vertices;
}

Rgba ColourOf(const engine::UIVertex& v) { return {v.color[0], v.color[1], v.color[2], v.color[3]}; }

class TextGradientTest : public ::testing::Test {
protected:
    TextGradient& Gradient() {
        if (!gradient_) gradient_ = engine::GameObject::Create("Title")->AddComponent<TextGradient>();
        return *gradient_;
    }
    // The colour the gradient gives a vertex at (x, y) of the label.
    Rgba At(float x, float y) {
        // The label's quads fix the span at 0..40 by 0..10. A probe inside those bounds doesn't
        // stretch it, so its colour depends only on its own place.
        std::vector<engine::UIVertex> vertices = OneLineLabel();
        engine::UIVertex probe;
        probe.position = {x, y, 0};
        vertices.push_back(probe);
        Gradient().ModifyMesh(vertices);
        return ColourOf(vertices.back());
    }
    engine::Engine engine_;
    TextGradient* gradient_ = nullptr;
};

TEST_F(TextGradientTest, DefaultsRunFromBlackAtTheBottomToWhiteAtTheTopReplacingTheLabelsColour) {
    std::vector<engine::UIVertex> vertices = OneLineLabel();
    // ModifyMesh writes in place, so a full copy is kept to show that positions and texture
    // coordinates stay as they were.
    const auto positions = vertices;
    Gradient().ModifyMesh(vertices);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Rgba expected = positions[i].position.y == 0 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
        EXPECT_EQ(ColourOf(vertices[i]), expected) << i;
        EXPECT_EQ(vertices[i].position.x, positions[i].position.x);
        EXPECT_EQ(vertices[i].uv0.y, positions[i].uv0.y);
    }
    EXPECT_EQ(At(7, 5), (Rgba{127, 127, 127, 255}));  // 127.5, cut towards zero
    EXPECT_EQ(At(7, 2.5f), (Rgba{63, 63, 63, 255}));
}

TEST_F(TextGradientTest, AnOffsetOfAHalfKeepsTheLowerHalfInTheEndColour) {
    Gradient().Offset = 0.5f;
    Gradient().StartColor = {255, 100, 0, 255};
    Gradient().EndColor = {0, 0, 255, 55};
    // Subtracting the offset gives -0.5, -0.25 and 0, all clamped to 0, which is the pure end
    // colour.
    for (float y : {0.0f, 2.5f, 5.0f}) EXPECT_EQ(At(3, y), (Rgba{0, 0, 255, 55})) << y;
    // t is 0.75 - 0.5 = 0.25: red 63.75 becomes 63, green is 25, blue 191.25 becomes 191, and
    // alpha is 55 + 200 * 0.25 = 105.
    EXPECT_EQ(At(3, 7.5f), (Rgba{63, 25, 191, 105}));
    EXPECT_EQ(At(3, 10), (Rgba{127, 50, 127, 155}));  // the top reaches the middle colour
}

TEST_F(TextGradientTest, HorizontalRunsFromTheEndColourOnTheLeftToTheStartColourOnTheRight) {
    Gradient().GradientType = TextGradient::Type::Horizontal;
    EXPECT_EQ(At(0, 10), (Rgba{0, 0, 0, 255}));
    // x = 10 of 40 gives t = 0.25 and 63.75, cut to 63; y plays no part.
    EXPECT_EQ(At(10, 3), (Rgba{63, 63, 63, 255}));
    EXPECT_EQ(At(40, 0), (Rgba{255, 255, 255, 255}));
}

TEST_F(TextGradientTest, AGraphicWithoutHeightShowsTheMiddleColourAndAnInactiveEffectChangesNothing) {
    std::vector<engine::UIVertex> flat(3);
    // The x values differ but every y is 4, so the vertical span is zero.
    for (int i = 0; i < 3; ++i) flat[static_cast<size_t>(i)].position = {static_cast<float>(i), 4, 0};
    Gradient().ModifyMesh(flat);
    for (const auto& v : flat) EXPECT_EQ(ColourOf(v), (Rgba{127, 127, 127, 255}));

    Gradient().SetEnabled(false);
    std::vector<engine::UIVertex> vertices = OneLineLabel();
    Gradient().ModifyMesh(vertices);
    EXPECT_EQ(ColourOf(vertices[0]), (Rgba{40, 200, 90, 128}));
}

}  // namespace
}  // namespace game
