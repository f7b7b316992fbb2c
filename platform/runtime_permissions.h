#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The runtime permission service. A desktop grants what a phone asks about (notifications
// and the like) to every program, so each permission reads as granted unless a test pins
// an answer; a request answers at once through the callbacks.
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
    // What the user has and would answer (tests); nothing: a desktop's granted.
    static void Pin(std::optional<Answer> answer);
};

}  // namespace platform
