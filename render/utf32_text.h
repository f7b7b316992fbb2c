#pragma once

#include <string>

namespace render {

// UTF-8 text as code points and back, for the steps of drawing text that work letter by
// letter (joining Arabic, ordering right-to-left runs). Ill-formed bytes become U+FFFD.
class Utf32Text {
public:
    static std::u32string From(const std::string& text);
    static std::string ToUtf8(const std::u32string& text);
    static std::string ToUtf8(char32_t c);
};

}  // namespace render
