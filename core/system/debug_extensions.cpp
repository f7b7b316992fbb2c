/*
 * Decides whether a log line is written and passes toasts to the current bridge. Write asks
 * GateOpen first, then adds the context object's name in brackets; toasts do not go through that
 * gate.
 */
#include "core/system/debug_extensions.h"

#include "core/system/logger.h"
#include "core/system/toast_bridge.h"

#include <exception>

namespace engine {

// Without an instance both getters answer true, matching the fields' defaults.
bool DebugExtensions::OnlyDebugInEditorMode_Static() {
    DebugExtensions* shared = Instance();
    return shared ? shared->onlyDebugInEditorMode : true;
}

bool DebugExtensions::DebugEnabled_Static() {
    DebugExtensions* shared = Instance();
    return shared ? shared->debugEnabled : true;
}

bool DebugExtensions::GateOpen(bool showForcefully) {
    if (showForcefully) return true;
    DebugExtensions* shared = Instance();
    return shared && shared->debugEnabled && !shared->onlyDebugInEditorMode;
}

void DebugExtensions::Write(LogLevel level, const std::string& message, const Object* context, bool showForcefully) {
    if (!GateOpen(showForcefully)) return;
    if (context) {
        Logger::Write(level, message + " (" + context->name() + ")");
    } else {
        Logger::Write(level, message);
    }
}

void DebugExtensions::ShowAndroidToastMessage(const std::string& message) {
    // A std::exception from the bridge ends here as an error line, so it does not interrupt the
    // caller.
    try {
        ToastBridge::Current().Show(message);
    } catch (const std::exception& error) {
        Logger::Error(std::string("Error in Toast : ") + error.what());
    }
}

}  // namespace engine
