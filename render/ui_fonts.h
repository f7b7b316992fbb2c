#pragma once

#include <imgui.h>

#include <filesystem>

namespace render {

// DejaVu Sans, regular and bold, baked at a few sizes into the ImGui atlas of the current
// context; text picks the nearest baked size at or above what it needs, so it is
// scaled down (sharp) rather than up (blurry).
class UiFonts {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr float kSizes[] = {16, 32, 64};

    // Adds the fonts to the atlas; a missing file is logged and ImGui's built-in font
    // stands in, so labels still show.
    void Load(ImFontAtlas& atlas, const std::filesystem::path& regular = kRegular, const std::filesystem::path& bold = kBold);
    ImFont* Pick(float pixelSize, bool bold) const;
    bool loadedDejaVu() const { return loaded_; }

private:
    static constexpr int kCount = sizeof(kSizes) / sizeof(kSizes[0]);
    ImFont* fonts_[2][kCount] = {};
    bool loaded_ = false;
};

}  // namespace render
