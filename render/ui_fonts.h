#pragma once

#include <imgui.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace render {

// DejaVu Sans, regular and bold, and the Font Awesome pictograms the interface uses, baked
// at a few sizes into the ImGui atlas of the current context; text and icons pick the
// nearest baked size at or above what they need, so they are scaled down (sharp) rather
// than up (blurry). The text fonts bring every glyph they have in the blocks of Latin,
// Greek, Cyrillic, Hebrew and Arabic (and punctuation); a character the font lacks is drawn
// as a white square, not as "?". Load builds the atlas.
class UiFonts {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kIcons = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    static constexpr float kSizes[] = {16, 32, 64};
    static constexpr ImWchar kMissingGlyph = 0x25A1;  // WHITE SQUARE

    // The ranges, for ImGui, of the code points `font` has a glyph for in the scripts' blocks
    // (with `headings`, in Latin and punctuation only: what the largest size carries).
    static std::vector<ImWchar> GlyphRanges(const std::filesystem::path& font, bool headings = false);

    // Adds the fonts to the atlas; a missing file is logged and ImGui's built-in font
    // stands in, so labels still show.
    // A missing icon font is logged once and icons show their fallback words.
    void Load(ImFontAtlas& atlas, const std::filesystem::path& regular = kRegular, const std::filesystem::path& bold = kBold,
              const std::filesystem::path& icons = kIcons);
    // The nearest size at or above `pixelSize`; if it lacks a glyph of `text`, the largest size that has them all.
    ImFont* Pick(float pixelSize, bool bold, std::string_view text = {}) const;
    // The icon font for `pixelSize`; null without one.
    ImFont* PickIcons(float pixelSize) const;
    // Whether the regular text font at its smallest size, the one every script is in, has `code`.
    bool Has(char32_t code) const;
    bool loadedDejaVu() const { return loaded_; }
    bool loadedIcons() const { return icons_[0] != nullptr; }

private:
    static constexpr int kCount = sizeof(kSizes) / sizeof(kSizes[0]);
    void LoadText(ImFontAtlas& atlas, const std::filesystem::path& regular, const std::filesystem::path& bold);
    static ImFont* Nearest(ImFont* const (&fonts)[kCount], float pixelSize);
    static void ShowMissingAsBox(ImFontAtlas& atlas);
    static bool Covers(const ImFont* font, std::string_view text);
    std::vector<ImWchar> ranges_[2][2];  // [bold][headings]
    ImFont* fonts_[2][kCount] = {};
    ImFont* icons_[kCount] = {};
    bool loaded_ = false;
};

}  // namespace render
