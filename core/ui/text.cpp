/*
 * Builds a label's styled runs or its plain string, using the markup parser only when
 * supportRichText is set.
 */
#include "core/ui/text.h"

namespace engine {

std::vector<TextRun> Text::Runs() const {
    TextRun base{"", color, bold, false, 0};
    if (!supportRichText) {
        if (text.empty()) return {};
        base.text = text;
        return {base};
    }
    return RichText::Parse(text, base);
}

std::string Text::plainText() const { return supportRichText ? RichText::Strip(text) : text; }

}  // namespace engine
