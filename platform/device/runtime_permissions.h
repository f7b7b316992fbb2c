#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The runtime permission service. On a desktop the one permission a phone asks about, to
// post notifications, is the player's answer to "Remind you to play?"
// (LocalNotificationService::PlayersAnswer): granted after yes, denied otherwise, unless a
// test pins an answer. A request answers at once through the callbacks.
class RuntimePermissions {
public:
    enum class Answer { Granted, Denied, DeniedAndDontAskAgain };
    struct Callbacks {
        std::function<void(const std::string&)> PermissionGranted;
        std::function<void(const std::string&)> PermissionDenied;
        std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
    };

    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission, const Callbacks& callbacks);
    // What the user has and would answer (tests); nothing: the player's answer.
    static void Pin(std::optional<Answer> answer);
};

}  // namespace platform
