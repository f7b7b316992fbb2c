#include "render/arabic_shaping.h"
#include "render/bidi_order.h"
#include "render/text_layout.h"
#include "render/ui_fonts.h"
#include "render/utf32_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render {
namespace {

std::string Hex(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        char code[12];
        std::snprintf(code, sizeof code, "%04X ", static_cast<unsigned>(c));
        out += code;
    }
    return out;
}

TEST(BidiOrderTest, RightToLeftRunsReadFromTheRightAndNumbersAndLatinKeepTheirOrder) {
    const struct {
        const char* line;
        const char* drawn;  // left to right on screen
    } cases[] = {
        {"שלום עולם", "םלוע םולש"},                       // Hebrew alone
        {"Bus שלום 12", "Bus 12 םולש"},                    // a Hebrew run in a Latin line takes the number after it
        {"קו Bus 7", "Bus 7 וק"},                          // Latin and the number after it in a Hebrew line
        {"קו 7 Bus", "Bus 7 וק"},                          // a number in the Hebrew run keeps to it
        {"אוטובוס 1,250 (כחול)", "(לוחכ) 1,250 סובוטוא"},  // the number whole, the brackets mirrored
        {"Ferry Ærø – Ōsaka", "Ferry Ærø – Ōsaka"},        // nothing right to left: as it is
    };
    for (const auto& c : cases) {
        const std::u32string line = Utf32Text::From(c.line);
        EXPECT_EQ(Utf32Text::ToUtf8(BidiOrder::Reorder(line, BidiOrder::RightToLeft(line))), c.drawn) << c.line;
    }
}

TEST(ArabicShapingTest, LettersTakeTheFormOfHowTheyJoin) {
    const auto all = [](char32_t) { return true; };
    const struct {
        const char* word;
        std::u32string forms;
    } cases[] = {
        // hah initial, alef final, feh initial, lam medial, teh marbuta final
        {"حافلة", {0xFEA3, 0xFE8E, 0xFED3, 0xFEE0, 0xFE94}},
        // alef alone, lam initial, meem medial, dal final, yeh initial, noon medial, teh marbuta final
        {"المدينة", {0xFE8D, 0xFEDF, 0xFEE4, 0xFEAA, 0xFEF3, 0xFEE8, 0xFE94}},
        // seen initial, lam and alef as one final ligature, meem alone after the alef
        {"سلام", {0xFEB3, 0xFEFC, 0xFEE1}},
        // a vowel mark between two behs does not part them
        {"بَب", {0xFE91, 0x064E, 0xFE90}},
        // a letter alone, and text with no Arabic untouched
        {"ب 7", {0xFE8F, ' ', '7'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(ArabicShaping::Shape(Utf32Text::From(c.word), all)), Hex(c.forms)) << c.word;
    EXPECT_EQ(ArabicShaping::Shape(std::string("Λεωφορείο"), all), "Λεωφορείο");
    // A form the font lacks leaves the letter as written.
    EXPECT_EQ(Hex(ArabicShaping::Shape(Utf32Text::From("بب"), [](char32_t c) { return c != 0xFE91; })),
              Hex({0x0628, 0xFE90}));
}

TEST(ArabicShapingTest, TheBundledFontHasEveryJoinedForm) {
    ImFontAtlas atlas;
    UiFonts fonts;
    fonts.Load(atlas);
    ASSERT_TRUE(fonts.loadedDejaVu());
    const std::u32string shaped =
        ArabicShaping::Shape(Utf32Text::From("حافلة المدينة سلام"), [&](char32_t c) { return fonts.Has(c); });
    for (char32_t c : shaped) {
        if (c == ' ') continue;
        EXPECT_GE(c, 0xFE70u) << "U+" << Hex({c}) << " left unjoined";
        EXPECT_TRUE(fonts.Has(c)) << Hex({c});
    }
}

TEST(TextLayoutTest, HebrewLinesAreDrawnRightToLeftEachInItsPlace) {
    // Every code point is 10 px wide at size 20.
    auto measure = [](const std::string& text, size_t, float size) {
        return static_cast<float>(Utf32Text::From(text).size()) * size / 2;
    };
    std::vector<engine::TextRun> runs{{"אב גד", {}, false, false, 0}, {" הו", {}, true, false, 0}};
    // 50 px: "אב גד" fits on the first line, " הו" wraps to the second.
    auto pieces = TextLayout::Arrange(runs, 20, 1, engine::TextAnchor::UpperLeft, 0, 0, 50, 100, measure);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "דג בא");
    EXPECT_FLOAT_EQ(pieces[0].y, 0);
    EXPECT_EQ(pieces[1].text, "וה");
    EXPECT_EQ(pieces[1].run, 1u);
    EXPECT_FLOAT_EQ(pieces[1].y, 20);

    // On one line, the bold run read first sits on the right.
    pieces = TextLayout::Arrange(runs, 20, 1, engine::TextAnchor::UpperLeft, 0, 0, 200, 100, measure);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "וה ");
    EXPECT_EQ(pieces[0].run, 1u);
    EXPECT_FLOAT_EQ(pieces[0].x, 0);
    EXPECT_EQ(pieces[1].text, "דג בא");
    EXPECT_FLOAT_EQ(pieces[1].x, 30);

    // A one-line label cut short ends on the left, where a right-to-left reader gets to.
    runs = {{"אבג דהו", {}, false, false, 0}};
    pieces = TextLayout::Arrange(runs, 20, 1, engine::TextAnchor::UpperLeft, 0, 0, 60, 30, measure, true);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, "\u2026ד גבא");
}

}  // namespace
}  // namespace render
