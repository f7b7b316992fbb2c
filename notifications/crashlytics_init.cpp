/*
 * Checks whether the notification permission is already held and, if not, requests it with one
 * logging callback for each possible answer.
 */
#include "notifications/crashlytics_init.h"

#include "core/system/logger.h"
#include "platform/device/runtime_permissions.h"

namespace game {

void CrashlyticsInit::AskForNotificationRequest() {
    // These lines are written whatever the debug flags say.
    if (platform::RuntimePermissions::HasUserAuthorizedPermission(kPermission)) {
        // Nothing is requested in this case, so none of the callbacks below run.
        engine::Logger::Info("permission granted!!");
        return;
    }
    platform::RuntimePermissions::Callbacks callbacks;
    // The callbacks capture nothing, so they don't depend on this object still existing when the
    // answer comes.
    callbacks.PermissionDenied = [](const std::string& name) { engine::Logger::Info(name + " PermissionCallbacks_PermissionDenied"); };
    callbacks.PermissionGranted = [](const std::string& name) { engine::Logger::Info(name + " PermissionCallbacks_PermissionGranted"); };
    callbacks.PermissionDeniedAndDontAskAgain = [](const std::string& name) {
        engine::Logger::Info(name + " PermissionDeniedAndDontAskAgain");
    };
    platform::RuntimePermissions::RequestUserPermission(kPermission, callbacks);
}

}  // namespace game
