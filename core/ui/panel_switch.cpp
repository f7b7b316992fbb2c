/*
 * Turns a held reference into one SetActive call, checking it first because an unset one has no
 * object to call.
 */
#include "core/ui/panel_switch.h"

#include "core/system/logger.h"

#include <string>

namespace engine {

void PanelSwitch::Show(const Ref<GameObject>& object, bool shown, std::string_view field) {
    if (!object) {
        Logger::Error(std::string("Cannot ") + (shown ? "show " : "hide ") + std::string(field) +
                              ": the scene left it unset");
        return;
    }
    object->SetActive(shown);
}

}  // namespace engine
