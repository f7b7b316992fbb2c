#pragma once

#include "render/label_layout.h"
#include "render/ui_fonts.h"

#include <vector>

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace render {

// Where the running engine's interface puts each thing a player reads or presses this frame,
// as the painter draws it: controls by their rectangles, labels by the ink of their words (at
// the interface's text size), icons by the square their glyph fills, and pictures (images) by
// their rectangles. An element an opaque panel drawn after it covers whole is marked covered,
// as the player cannot see it, and so is all a modal's screen-wide dimmer lies over. Needs no window: layout checks run it headless.
class UiFootprint {
public:
    enum class Kind { Control, Label, Icon, Picture };
    struct Element {
        const engine::GameObject* object = nullptr;
        const engine::Canvas* canvas = nullptr;  // the root canvas it is drawn on
        Kind kind = Kind::Picture;
        LabelLayout::Box box;  // top-left screen pixels
        bool covered = false;
    };

    // In drawing order, bottom first.
    static std::vector<Element> Measure(const UiFonts& fonts, int screenWidth, int screenHeight);
};

}  // namespace render
