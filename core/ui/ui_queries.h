#pragma once

#include "core/math/vector2.h"

#include <string_view>
#include <vector>

namespace engine {

class Button;
class Selectable;

// Finds and presses buttons the way a player would, for tests and the autopilot. Only
// active objects count; presses go through the event system at the centre of the
// button's rect, so a button hidden behind something else does not get them.
class UiQueries {
public:
    static std::vector<Button*> ActiveButtons();
    static Button* FindButton(std::string_view objectName);
    // The label is the first Text on the button or its children, markup removed.
    static Button* FindButtonByLabel(std::string_view label);
    // True when the click reached this button; logs what got in the way otherwise.
    static bool Press(Button* button);
    static bool PressButton(std::string_view objectName);
    static bool PressButtonWithLabel(std::string_view label);
    // True when a press would click the active button of that name now: it is interactable
    // and nothing lies over its centre. Presses nothing and logs nothing, so it can be asked
    // every frame while waiting for a button to come up.
    static bool CanPress(std::string_view objectName);
    // The controls a player sees now: active ones with a layout whose centre nothing else
    // lies over (locked ones too), for checks of what the screen shows at once.
    static std::vector<Selectable*> ShownControls();
};

}  // namespace engine
