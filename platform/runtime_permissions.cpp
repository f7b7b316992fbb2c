/*
 * Answers permission checks and requests from one process-wide pinned answer, taking an empty one
 * as Granted.
 */
#include "platform/runtime_permissions.h"

namespace platform {

namespace {

std::optional<RuntimePermissions::Answer>& Pinned() {
    static std::optional<RuntimePermissions::Answer> answer;
    return answer;
}

}  // namespace

bool RuntimePermissions::HasUserAuthorizedPermission(const std::string&) {
    return Pinned().value_or(Answer::Granted) == Answer::Granted;
}

void RuntimePermissions::RequestUserPermission(const std::string& permission, const Callbacks& callbacks) {
    // Binds to the chosen member of `callbacks` without copying it; the caller's object outlives
    // this call.
    const auto& callback = [&]() -> const std::function<void(const std::string&)>& {
        switch (Pinned().value_or(Answer::Granted)) {
            case Answer::Denied: return callbacks.PermissionDenied;
            case Answer::DeniedAndDontAskAgain: return callbacks.PermissionDeniedAndDontAskAgain;
            case Answer::Granted: break;
        }
        return callbacks.PermissionGranted;
    }();
    // A callback left unset is skipped, because calling an empty std::function throws.
    if (callback) callback(permission);
}

void RuntimePermissions::Pin(std::optional<Answer> answer) { Pinned() = answer; }

}  // namespace platform
