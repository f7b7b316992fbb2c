/*
 * Checks how far a label's text grows when the player's text size goes up, given the rect it has
 * to fit in. Labels are built under one canvas, measured at the starting size, then measured again
 * after the percentage is raised to 150. That percentage is shared static state, so the baselines
 * must be taken before it changes.
 */
#include "render/label_layout.h"

#include "core/ui/canvas.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "core/ui/text_size.h"
#include "tests/support/engine_fixture.h"

#include <imgui.h>

namespace render {
namespace {

// Labels on a 1280x720 canvas, measured with the interface's fonts as the painter draws them.
class LabelLayoutTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::testing::EngineTest::SetUp();
        fonts_.Load(atlas_);
        canvas_ = Make("canvas")->AddComponent<engine::Canvas>()->transform();
    }
    // The percentage outlives the fixture, so a 150 left behind would change what later tests in
    // the same process measure.
    void TearDown() override {
        engine::TextSize::SetPercent(engine::TextSize::kSmallest);
        engine::testing::EngineTest::TearDown();
    }
    engine::Text* Label(const char* words, engine::Vector2 size, bool singleLine = false) {
        auto* text = Make("label", canvas_)->AddComponent<engine::Text>();
        engine::RectTransform::Ensure(text->gameObject())->sizeDelta = size;
        text->text = words;
        text->fontSize = 30;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->singleLine = singleLine;
        return text;
    }
    // Lays the text out anew on each call, so a label made earlier is measured at the text size
    // now in force. Ink is the extent of the drawn text, not of the rect.
    float Height(const engine::Text& text) const {
        const LabelLayout::Box ink = LabelLayout(text, fonts_, 720).Ink();
        return ink.y1 - ink.y0;
    }
    float Width(const engine::Text& text) const {
        const LabelLayout::Box ink = LabelLayout(text, fonts_, 720).Ink();
        return ink.x1 - ink.x0;
    }
    // Declared before fonts_, so it is destroyed after the fonts loaded into it.
    ImFontAtlas atlas_;
    UiFonts fonts_;
    engine::Transform* canvas_ = nullptr;
};

TEST_F(LabelLayoutTest, ALabelGrowsWithTheTextSizeAsFarAsItsRectAllows) {
    // The rect widths below are close fits, so the results depend on this font's metrics.
    ASSERT_TRUE(fonts_.loadedDejaVu());
    engine::Text* roomy = Label("NEXT", {400, 100});
    engine::Text* tight = Label("SHUTTLE TRAILS", {250, 40});
    engine::Text* line = Label("COINS 1150", {175, 40}, true);
    engine::Text* caption = Label("DAILY REWARD", {230, 90});  // room for two lines, but one at its own size
    const float roomyAt100 = Height(*roomy), tightAt100 = Width(*tight), lineAt100 = Width(*line);
    const float captionAt100 = Height(*caption);
    engine::Text* paragraph = Label("Pick up the teacher at the west road stop and drive her to the north road.", {900, 200});
    const float paragraphAt100 = Height(*paragraph);
    ASSERT_LE(lineAt100, 175.5f) << "the line fits at its own size";

    engine::TextSize::SetPercent(150);
    EXPECT_NEAR(Height(*roomy), roomyAt100 * 1.5f, 1) << "room for all of it";
    EXPECT_LE(Width(*tight), 250.5f) << "grown only to its rect";
    EXPECT_GE(Width(*tight), tightAt100) << "never smaller than its own size";
    const LabelLayout cut(*line, fonts_, 720);
    ASSERT_FALSE(cut.pieces().empty());
    EXPECT_EQ(cut.pieces().back().piece.text.find(TextLayout::kEllipsis), std::string::npos) << "not cut short by the larger size";
    EXPECT_GE(Width(*line), lineAt100);
    // One line at the full 150 percent is 1.5 times as high and passes; a second line would go
    // past 1.6.
    EXPECT_LT(Height(*caption), captionAt100 * 1.6f) << "still on one line";
    EXPECT_GT(Height(*caption), captionAt100) << "as large as one line allows";
    EXPECT_GT(Height(*paragraph), paragraphAt100 * 1.4f) << "a paragraph takes more of its rect";
    const LabelLayout grown(*paragraph, fonts_, 720);
    // Font size 30 at 150 percent is 45, so the paragraph grew in full by using more lines.
    EXPECT_NEAR(grown.pieces().front().piece.size, 45, 0.5f);
}

}  // namespace
}  // namespace render
