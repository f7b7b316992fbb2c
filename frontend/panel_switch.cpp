/*
 * Sets a panel's active state; an unset reference is logged by its field name and skipped, so the
 * caller can carry on.
 */
#include "frontend/panel_switch.h"

#include "core/logger.h"

#include <string>

namespace game {

void PanelSwitch::Show(const engine::Ref<engine::GameObject>& object, bool shown, std::string_view field) {
    if (!object) {
        engine::Logger::Error(std::string("Cannot ") + (shown ? "show " : "hide ") + std::string(field) +
                              ": the scene left it unset");
        return;
    }
    object->SetActive(shown);
}

}  // namespace game
