#include "render/ui_fonts.h"
#include "core/system/logger.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

namespace render {
namespace {

// The code points of a UTF-8 line, as ImGui reads them when it draws.
std::u32string CodePoints(const std::string& line) {
    std::u32string points;
    for (const char* at = line.data(); at < line.data() + line.size();) {
        unsigned int code = 0;
        at += ImTextCharFromUtf8(&code, at, line.data() + line.size());
        points.push_back(code);
    }
    return points;
}

class UiFontsTest : public ::testing::Test {
protected:
    void SetUp() override { fonts.Load(atlas); }
    ImFontAtlas atlas;
    UiFonts fonts;
};

TEST_F(UiFontsTest, EveryScriptOfAPromotionFeedIsDrawnWithItsOwnGlyphs) {
    ASSERT_TRUE(fonts.loadedDejaVu());
    const char* lines[] = {
        "Fähre Ærø – Ōsaka…",       // Latin with its extensions, the dash and the ellipsis
        "Čłń Łódź Şişli",            // Central European
        "Λεωφορείο Αθήνα",           // Greek
        "Автобус Москва",            // Cyrillic
        "حافلة المدينة",             // Arabic
        "אוטובוס ירושלים",           // Hebrew
    };
    // Picked as the painter picks them, for the line at hand: a heading-size line in Greek
    // comes from the largest size that has Greek.
    for (bool bold : {false, true})
        for (float size : {12.0f, 20.0f, 28.0f, 48.0f, 80.0f})
            for (const char* line : lines) {
                ImFont* font = fonts.Pick(size, bold, line);
                ASSERT_NE(font, nullptr);
                const ImFontGlyph* question = font->FindGlyphNoFallback('?');
                for (char32_t code : CodePoints(line)) {
                    SCOPED_TRACE(std::string(line) + " U+" + std::to_string(static_cast<unsigned>(code)));
                    const ImFontGlyph* glyph = font->FindGlyph(static_cast<ImWchar>(code));
                    ASSERT_NE(glyph, nullptr);
                    EXPECT_NE(glyph, question);
                    EXPECT_EQ(glyph->Codepoint, code);
                }
            }
    EXPECT_EQ(fonts.Pick(80, true, "LEVEL COMPLETE")->FontSize, 64) << "headings keep the sharp large size";
    EXPECT_EQ(fonts.Pick(80, true, "Λεωφορείο")->FontSize, 32);
}

TEST_F(UiFontsTest, ACharacterTheFontLacksIsDrawnAsABoxNotAQuestionMark) {
    ImFont* font = fonts.Pick(32, false);
    const ImFontGlyph* glyph = font->FindGlyph(0x4E2D);  // a Chinese character: DejaVu has none
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->Codepoint, UiFonts::kMissingGlyph);
    EXPECT_EQ(font->FallbackChar, UiFonts::kMissingGlyph);
}

TEST_F(UiFontsTest, AnUnreadableFontFileGivesLatinOneAndSaysSo) {
    engine::LogCapture capture;
    const std::vector<ImWchar> ranges = UiFonts::GlyphRanges("/nonexistent/font.ttf");
    EXPECT_EQ(ranges, (std::vector<ImWchar>{0x20, 0xFF, 0}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "could not be read"));
    const std::vector<ImWchar> dejaVu = UiFonts::GlyphRanges(UiFonts::kRegular);
    ASSERT_GE(dejaVu.size(), 3u);
    EXPECT_EQ(dejaVu.front(), 0x20);
    EXPECT_EQ(dejaVu.back(), 0);
    // Sorted runs of first and last code point, apart from each other.
    for (size_t i = 1; i + 1 < dejaVu.size(); ++i)
        if (i % 2) EXPECT_LE(dejaVu[i - 1], dejaVu[i]);
        else EXPECT_LT(dejaVu[i - 1] + 1, dejaVu[i]);
}

}  // namespace
}  // namespace render
