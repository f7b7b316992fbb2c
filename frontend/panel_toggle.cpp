/*
 * Shows or hides the one panel set on it and plays the button click after either.
 */
#include "frontend/panel_toggle.h"

#include "core/ui/panel_switch.h"
#include "frontend/sound_manager.h"

namespace game {

void PanelToggle::Open() {
    engine::PanelSwitch::Show(panel, true, "panel");
    SoundManager::PlayButtonClick();
}

void PanelToggle::Close() {
    engine::PanelSwitch::Show(panel, false, "panel");
    SoundManager::PlayButtonClick();
}

}  // namespace game
