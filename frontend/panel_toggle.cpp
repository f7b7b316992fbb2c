#include "frontend/panel_toggle.h"

#include "frontend/panel_switch.h"
#include "frontend/sound_manager.h"

namespace game {

void PanelToggle::Open() {
    PanelSwitch::Show(panel, true, "panel");
    SoundManager::PlayButtonClick();
}

void PanelToggle::Close() {
    PanelSwitch::Show(panel, false, "panel");
    SoundManager::PlayButtonClick();
}

}  // namespace game
