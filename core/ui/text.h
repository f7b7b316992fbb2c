#pragma once

#include "core/ui/graphic.h"
#include "core/ui/rich_text.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A UI label. With supportRichText its markup (see RichText) is split into styled runs.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    // One line: no wrapping, line breaks read as spaces, and what does not fit is cut with "…".
    bool singleLine = false;

    std::vector<TextRun> Runs() const;
    std::string plainText() const;  // what a reader sees, tags removed
};

}  // namespace engine
