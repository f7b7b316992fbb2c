/*
 * Bakes each font at every size in kSizes and answers a request with one of those fonts. Load has
 * to run before the atlas is built and before fonts are picked, as the slots are null until then.
 * The atlas owns the fonts, so the pointers kept here last only as long as it does.
 */
#include "render/ui_fonts.h"

#include "core/icon.h"
#include "core/logger.h"

#include <array>
#include <iterator>
#include <system_error>

namespace render {

namespace {

// Only the pictograms the game uses go into the atlas, each as a range of one.
const ImWchar* IconRanges() {
    // ImGui keeps the pointer to the ranges until the atlas is built, so the array must be static.
    // Icons a and b give a, a, b, b, 0; the zero that ends the list is the spare last element.
    static const auto ranges = [] {
        constexpr size_t kCount = std::size(engine::Icon::kAll);
        std::array<ImWchar, kCount * 2 + 1> made{};
        for (size_t i = 0; i < kCount; ++i) made[2 * i] = made[2 * i + 1] = static_cast<ImWchar>(engine::Icon::kAll[i]);
        return made;
    }();
    return ranges.data();
}

}  // namespace

void UiFonts::Load(ImFontAtlas& atlas, const std::filesystem::path& regular, const std::filesystem::path& bold,
                   const std::filesystem::path& icons) {
    LoadText(atlas, regular, bold);
    // After the text, so the atlas's first font, ImGui's default, is a text font.
    std::error_code error;
    // With an error code, a failed look-up counts as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(icons, error)) {
        engine::Logger::Warning("Icon font " + icons.string() + " is missing: icons show as words");
        return;
    }
    for (int i = 0; i < kCount; ++i)
        icons_[i] = atlas.AddFontFromFileTTF(icons.string().c_str(), kSizes[i], nullptr, IconRanges());
}

void UiFonts::LoadText(ImFontAtlas& atlas, const std::filesystem::path& regular, const std::filesystem::path& bold) {
    std::error_code error;
    bool haveRegular = std::filesystem::is_regular_file(regular, error);
    bool haveBold = std::filesystem::is_regular_file(bold, error);
    if (!haveRegular) {
        engine::Logger::Error("UI font " + regular.string() + " is missing: using the built-in font");
        // Every size and style shares this font, so Pick still has an answer while loaded_ stays
        // false.
        ImFont* fallback = atlas.AddFontDefault();
        for (auto& style : fonts_)
            for (ImFont*& font : style) font = fallback;
        return;
    }
    if (!haveBold) engine::Logger::Warning("UI font " + bold.string() + " is missing: bold text uses the regular font");
    for (int i = 0; i < kCount; ++i) {
        fonts_[0][i] = atlas.AddFontFromFileTTF(regular.string().c_str(), kSizes[i]);
        fonts_[1][i] = haveBold ? atlas.AddFontFromFileTTF(bold.string().c_str(), kSizes[i]) : fonts_[0][i];
    }
    loaded_ = true;
}

ImFont* UiFonts::Nearest(ImFont* const (&fonts)[kCount], float pixelSize) {
    // Needs kSizes in rising order: 20 gets the 32 font, and 100 falls through to the 64 one and
    // is scaled up.
    for (int i = 0; i < kCount; ++i)
        if (kSizes[i] >= pixelSize) return fonts[i];
    return fonts[kCount - 1];
}

ImFont* UiFonts::Pick(float pixelSize, bool bold) const { return Nearest(fonts_[bold ? 1 : 0], pixelSize); }

ImFont* UiFonts::PickIcons(float pixelSize) const { return loadedIcons() ? Nearest(icons_, pixelSize) : nullptr; }

}  // namespace render
