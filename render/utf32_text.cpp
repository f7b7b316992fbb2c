/*
 * Converts between UTF-8 and one char32_t per code point, with ImGui's own converters doing the
 * work in both directions.
 */
#include "render/utf32_text.h"

#include <imgui_internal.h>

namespace render {

std::u32string Utf32Text::From(const std::string& text) {
    std::u32string letters;
    letters.reserve(text.size());
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, at, end);
        // The step is at least one byte, so a length of zero cannot hold the loop in place.
        at += length > 0 ? length : 1;
        letters += static_cast<char32_t>(c);
    }
    return letters;
}

std::string Utf32Text::ToUtf8(char32_t c) {
    char bytes[5];
    return ImTextCharToUtf8(bytes, static_cast<unsigned int>(c));
}

std::string Utf32Text::ToUtf8(const std::u32string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char32_t c : text) bytes += ToUtf8(c);
    return bytes;
}

}  // namespace render
