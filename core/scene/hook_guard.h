#pragma once

#include "core/scene/component.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"

#include <exception>
#include <string>

namespace engine {

// Runs a hook of game code; an exception is logged and the frame goes on.
template <class F>
void GuardedHook(Component* component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Logger::Error(std::string(hook) + " of '" + (component->gameObject() ? component->gameObject()->name() : "?") +
                      "' failed: " + error.what());
    }
}

}  // namespace engine
