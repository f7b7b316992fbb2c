#pragma once

#include <imgui.h>

#include <filesystem>

namespace render {

// DejaVu Sans, regular and bold, and the Font Awesome pictograms the interface uses, baked
// at a few sizes into the ImGui atlas of the current context; text and icons pick the
// nearest baked size at or above what they need, so they are scaled down (sharp) rather
// than up (blurry).
class UiFonts {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kIcons = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    static constexpr float kSizes[] = {16, 32, 64};

    // Adds the fonts to the atlas; a missing file is logged and ImGui's built-in font
    // stands in, so labels still show.
    // A missing icon font is logged once and icons show their fallback words.
    void Load(ImFontAtlas& atlas, const std::filesystem::path& regular = kRegular, const std::filesystem::path& bold = kBold,
              const std::filesystem::path& icons = kIcons);
    ImFont* Pick(float pixelSize, bool bold) const;
    // The icon font for `pixelSize`; null without one.
    ImFont* PickIcons(float pixelSize) const;
    bool loadedDejaVu() const { return loaded_; }
    bool loadedIcons() const { return icons_[0] != nullptr; }

private:
    static constexpr int kCount = sizeof(kSizes) / sizeof(kSizes[0]);
    void LoadText(ImFontAtlas& atlas, const std::filesystem::path& regular, const std::filesystem::path& bold);
    static ImFont* Nearest(ImFont* const (&fonts)[kCount], float pixelSize);
    ImFont* fonts_[2][kCount] = {};
    ImFont* icons_[kCount] = {};
    bool loaded_ = false;
};

}  // namespace render
