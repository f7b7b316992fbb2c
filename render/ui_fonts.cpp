#include "render/ui_fonts.h"

#include "core/logger.h"

#include <system_error>

namespace render {

void UiFonts::Load(ImFontAtlas& atlas, const std::filesystem::path& regular, const std::filesystem::path& bold) {
    std::error_code error;
    bool haveRegular = std::filesystem::is_regular_file(regular, error);
    bool haveBold = std::filesystem::is_regular_file(bold, error);
    if (!haveRegular) {
        engine::Logger::Error("UI font " + regular.string() + " is missing: using the built-in font");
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

ImFont* UiFonts::Pick(float pixelSize, bool bold) const {
    int style = bold ? 1 : 0;
    for (int i = 0; i < kCount; ++i)
        if (kSizes[i] >= pixelSize) return fonts_[style][i];
    return fonts_[style][kCount - 1];
}

}  // namespace render
