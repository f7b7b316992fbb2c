#include "render/ui_fonts.h"

#include "core/ui/icon.h"
#include "core/system/logger.h"

#include <imgui_internal.h>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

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

// The blocks of the scripts a name in a promotion feed or a translation may use: Latin with
// its extensions, Greek, Cyrillic, Hebrew, Arabic (with its presentation forms), punctuation
// such as the dash and the ellipsis, currency, and the white square drawn for what is missing.
constexpr std::pair<ImWchar, ImWchar> kScriptBlocks[] = {
    {0x0020, 0x052F}, {0x0590, 0x06FF}, {0x1E00, 0x1FFF}, {0x2000, 0x206F}, {0x20A0, 0x20CF},
    {0x2100, 0x214F}, {0x25A0, 0x25FF}, {0xFB00, 0xFB4F}, {0xFE70, 0xFEFF},
};
// The largest size is for the game's own headings: Latin, punctuation and the square only,
// which keeps the atlas small. Text in other scripts that large is drawn from the next size down.
constexpr std::pair<ImWchar, ImWchar> kHeadingBlocks[] = {
    {0x0020, 0x024F}, {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x25A0, 0x25FF},
};

}  // namespace

std::vector<ImWchar> UiFonts::GlyphRanges(const std::filesystem::path& font, bool headings) {
    std::vector<ImWchar> ranges;
    std::ifstream in(font, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        engine::Logger::Warning("UI font " + font.string() + " could not be read: only Latin-1 is drawn");
        ranges = {0x0020, 0x00FF, 0};
        return ranges;
    }
    // Runs of code points the font has a glyph for, within the blocks above.
    using Blocks = std::span<const std::pair<ImWchar, ImWchar>>;
    for (auto [first, last] : headings ? Blocks(kHeadingBlocks) : Blocks(kScriptBlocks)) {
        bool open = false;
        for (unsigned code = first; code <= last; ++code) {
            const bool have = stbtt_FindGlyphIndex(&info, static_cast<int>(code)) != 0;
            if (have && !open) ranges.push_back(static_cast<ImWchar>(code));
            if (!have && open) ranges.push_back(static_cast<ImWchar>(code - 1));
            open = have;
        }
        if (open) ranges.push_back(last);
    }
    ranges.push_back(0);
    return ranges;
}

void UiFonts::Load(ImFontAtlas& atlas, const std::filesystem::path& regular, const std::filesystem::path& bold,
                   const std::filesystem::path& icons) {
    LoadText(atlas, regular, bold);
    // After the text, so the atlas's first font, ImGui's default, is a text font.
    std::error_code error;
    if (!std::filesystem::is_regular_file(icons, error)) {
        engine::Logger::Warning("Icon font " + icons.string() + " is missing: icons show as words");
        ShowMissingAsBox(atlas);
        return;
    }
    for (int i = 0; i < kCount; ++i)
        icons_[i] = atlas.AddFontFromFileTTF(icons.string().c_str(), kSizes[i], nullptr, IconRanges());
    ShowMissingAsBox(atlas);
}

void UiFonts::LoadText(ImFontAtlas& atlas, const std::filesystem::path& regular, const std::filesystem::path& bold) {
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
    // The atlas keeps pointers to the ranges until it is built: they live as long as this.
    for (bool headings : {false, true}) {
        ranges_[0][headings] = GlyphRanges(regular, headings);
        ranges_[1][headings] = haveBold ? GlyphRanges(bold, headings) : ranges_[0][headings];
    }
    for (int i = 0; i < kCount; ++i) {
        ImFontConfig config;
        // Sideways oversampling sharpens small text; the large sizes do not need it.
        config.OversampleH = kSizes[i] < 32 ? 2 : 1;
        const bool headings = i == kCount - 1;
        fonts_[0][i] = atlas.AddFontFromFileTTF(regular.string().c_str(), kSizes[i], &config, ranges_[0][headings].data());
        fonts_[1][i] = haveBold ? atlas.AddFontFromFileTTF(bold.string().c_str(), kSizes[i], &config,
                                                          ranges_[1][headings].data())
                                : fonts_[0][i];
    }
    loaded_ = true;
}

void UiFonts::ShowMissingAsBox(ImFontAtlas& atlas) {
    if (!atlas.IsBuilt()) atlas.Build();
    for (ImFont* font : atlas.Fonts) {
        if (!font->FindGlyphNoFallback(kMissingGlyph)) continue;
        font->FallbackChar = kMissingGlyph;
        font->BuildLookupTable();
    }
}

ImFont* UiFonts::Nearest(ImFont* const (&fonts)[kCount], float pixelSize) {
    // Needs kSizes in rising order: 20 gets the 32 font, and 100 falls through to the 64 one and
    // is scaled up.
    for (int i = 0; i < kCount; ++i)
        if (kSizes[i] >= pixelSize) return fonts[i];
    return fonts[kCount - 1];
}

ImFont* UiFonts::Pick(float pixelSize, bool bold, std::string_view text) const {
    ImFont* const (&fonts)[kCount] = fonts_[bold ? 1 : 0];
    ImFont* nearest = Nearest(fonts, pixelSize);
    if (text.empty() || Covers(nearest, text)) return nearest;
    // A heading-size line in a script only the smaller sizes carry: the largest that has it.
    for (int i = kCount - 1; i >= 0; --i)
        if (fonts[i] != nearest && Covers(fonts[i], text)) return fonts[i];
    return nearest;
}

bool UiFonts::Covers(const ImFont* font, std::string_view text) {
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); at < end;) {
        unsigned int code = 0;
        const int length = ImTextCharFromUtf8(&code, at, end);
        if (length <= 0) break;
        at += length;
        if (code > ' ' && !font->FindGlyphNoFallback(static_cast<ImWchar>(code))) return false;
    }
    return true;
}

bool UiFonts::Has(char32_t code) const {
    return code <= 0xFFFF && fonts_[0][0] && fonts_[0][0]->FindGlyphNoFallback(static_cast<ImWchar>(code));
}

ImFont* UiFonts::PickIcons(float pixelSize) const { return loadedIcons() ? Nearest(icons_, pixelSize) : nullptr; }

}  // namespace render
