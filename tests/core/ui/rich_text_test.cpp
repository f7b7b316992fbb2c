/*
 * Checks how rich text is cut into styled runs, first through the parser alone and then through a
 * Text component. Parse starts from a base style and changes it inside well-formed tags, while
 * Strip drops those tags and keeps the characters. Text feeds its own colour and weight in as the
 * base, unless rich text is switched off.
 */
#include "core/ui/rich_text.h"
#include "core/ui/text.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

// Size 0 marks a run that no size tag has touched.
TextRun Styled(const char* text, Color color = Color::white(), bool bold = false, bool italic = false, int size = 0) {
    return {text, color, bold, italic, size};
}

TEST(RichText, SplitsWellFormedTagsIntoRunsAndKeepsMalformedOnesAsText) {
    const Color red{1, 0, 0, 1};
    const Color halfGreen{0, 1, 0, 128.0f / 255.0f};
    struct Case {
        const char* input;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {Styled("plain")}},
        {"a<color=#FF0000>red</color>b", {Styled("a"), Styled("red", red), Styled("b")}},
        {"<b>bold <color=#00ff0080>x</color></b>", {Styled("bold ", Color::white(), true), Styled("x", halfGreen, true)}},
        {"<color=red><size=20>big</size></color>", {Styled("big", red, false, false, 20)}},
        {"<color=#zz0000>x</color>", {Styled("<color=#zz0000>x</color>")}},
        {"<color=#FF00>short</color>", {Styled("<color=#FF00>short</color>")}},
        {"<color=#FF0000>never closed", {Styled("<color=#FF0000>never closed")}},
        {"a stray </b> end", {Styled("a stray </b> end")}},
        {"<b><i>x</b></i>", {Styled("<b>"), Styled("x</b>", Color::white(), false, true)}},
        {"a < b and c > d", {Styled("a < b and c > d")}},
        {"<<b>x</b>", {Styled("<"), Styled("x", Color::white(), true)}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Comparing whole vectors also checks the number and order of runs: a rejected tag merges
        // with its neighbours when the style is the same. In the crossed case the italic pair
        // wins, so "<b>" stays plain text and "</b>" is italic text inside it.
        EXPECT_EQ(RichText::Parse(c.input, Styled("")), c.runs);
    }
    EXPECT_EQ(RichText::Strip("<b>Play</b> <color=#FFFFFF>now</color> <oops>"), "Play now <oops>");
}

class TextTest : public EngineTest {};

TEST_F(TextTest, RunsStartFromTheTextsOwnStyleUnlessRichTextIsOff) {
    auto* label = Make("label")->AddComponent<Text>();
    label->text = "Fare: <color=#FFEB04>5</color>";
    label->color = Color::black();
    label->bold = true;
    std::vector<TextRun> runs = label->Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], Styled("Fare: ", Color::black(), true));
    EXPECT_TRUE(runs[1].bold);
    // The colour tag replaces the label's black but leaves its bold alone; EB in hex is 235, hence
    // 235/255.
    EXPECT_NEAR(runs[1].color.g, 235.0f / 255.0f, 1e-6);
    EXPECT_EQ(label->plainText(), "Fare: 5");

    label->supportRichText = false;
    // The markup now comes back untouched in a single run, and plainText keeps the tags too.
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, label->text);
    EXPECT_EQ(label->plainText(), label->text);
}

}  // namespace
}  // namespace engine
