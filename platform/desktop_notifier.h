#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct GameNotification;

// The desktop's notification server (freedesktop notifications on the session bus). Each
// call opens its own connection to the bus in DBUS_SESSION_BUS_ADDRESS, so a test can point
// it at a private bus. Failures are logged and answered with nothing / false.
class DesktopNotifier {
public:
    static constexpr const char* kApplicationName = "Shuttle Trails";

    // The server's id of the shown notification. `icon` is an icon name or a picture file.
    static std::optional<uint32_t> Show(const GameNotification& notification, const std::string& icon);
    static bool Close(uint32_t serverId);
    // Whether a session bus is there to try.
    static bool BusAvailable();
};

}  // namespace platform
