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
    // The installed icon's name (hicolor theme) and the desktop entry's, without ".desktop".
    static constexpr const char* kIconName = "shuttle-trails";
    static constexpr const char* kDesktopEntry = "shuttle-trails";

    // The server's id of the shown notification, shown with the game's installed icon (the
    // notification's own icon names are resources of a phone's package, not of a desktop).
    static std::optional<uint32_t> Show(const GameNotification& notification);
    static bool Close(uint32_t serverId);
    // Whether a session bus is there to try.
    static bool BusAvailable();
};

}  // namespace platform
