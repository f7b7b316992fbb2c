#pragma once

#include "content/menu_layers.h"

#include <string>

namespace game {

class ControlsScreen;

// The controls screen, opened by CONTROLS on the settings panel: a row per driving action
// (its caption, two key buttons, a gamepad button and HOLD/TOGGLE for the held ones), the
// message line, the colour choices, RESET TO DEFAULTS and BACK.
class ControlsPanelBuilder {
public:
    static constexpr const char* kOpenButton = "ControlsButton";  // on the settings panel
    static constexpr const char* kResetButton = "ResetControlsButton";
    static constexpr const char* kBackButton = "ControlsBackButton";
    static constexpr const char* kMessage = "ControlsMessage";
    // "Key0Accelerate", "Key1Accelerate", "PadAccelerate", "ToggleAccelerate", "PaletteTritanopia".
    static std::string KeyButton(int action, int slot);
    static std::string PadButton(int action);
    static std::string ToggleButton(int action);
    static std::string PaletteButton(int kind);

    static ControlsScreen* Build(const MenuLayers& layers);
};

}  // namespace game
