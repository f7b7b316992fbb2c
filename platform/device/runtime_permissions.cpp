/*
 * Answers permission checks and requests from a single source, a pinned answer if there is one and
 * otherwise the player's reminder choice. The permission's name doesn't affect the answer; it is
 * only handed on to the callback.
 */
#include "platform/device/runtime_permissions.h"

#include "platform/notifications/local_notification_service.h"

namespace platform {

namespace {

std::optional<RuntimePermissions::Answer>& Pinned() {
    static std::optional<RuntimePermissions::Answer> answer;
    return answer;
}

RuntimePermissions::Answer PlayersAnswer() {
    if (Pinned()) return *Pinned();
    using Service = LocalNotificationService;
    // Anything but a yes counts as denied, so DeniedAndDontAskAgain can only come from a pin.
    return Service::PlayersAnswer() == Service::RemindersAnswer::Yes ? RuntimePermissions::Answer::Granted
                                                                     : RuntimePermissions::Answer::Denied;
}

}  // namespace

bool RuntimePermissions::HasUserAuthorizedPermission(const std::string&) { return PlayersAnswer() == Answer::Granted; }

void RuntimePermissions::RequestUserPermission(const std::string& permission, const Callbacks& callbacks) {
    // The explicit reference return type keeps the chosen std::function from being copied; it
    // refers into the caller's callbacks.
    const auto& callback = [&]() -> const std::function<void(const std::string&)>& {
        switch (PlayersAnswer()) {
            case Answer::Denied: return callbacks.PermissionDenied;
            case Answer::DeniedAndDontAskAgain: return callbacks.PermissionDeniedAndDontAskAgain;
            case Answer::Granted: break;
        }
        return callbacks.PermissionGranted;
    }();
    // A callback left unset is skipped, as calling an empty std::function throws.
    if (callback) callback(permission);
}

void RuntimePermissions::Pin(std::optional<Answer> answer) { Pinned() = answer; }

}  // namespace platform
