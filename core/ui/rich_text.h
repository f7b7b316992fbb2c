#pragma once

#include "core/math/color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the Text's own font size
    bool operator==(const TextRun&) const = default;
};

// The markup a Text understands: <b>, <i>, <size=N> and <color=#RRGGBB>, <color=#RRGGBBAA>
// or <color=name>. A tag counts only when it is well formed and closed by its own end tag
// in proper nesting; anything else is kept as literal text, so a typo shows instead of
// swallowing the rest of the line.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
    static std::string Strip(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or one of the basic colour names; false leaves `out` alone.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
