#pragma once

#include "core/system/local_server_probe.h"

#include <filesystem>
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What kind of network the device has right now. It only says whether a link is up,
// not whether a given server answers: a request can still fail while this says reachable.
class Reachability {
public:
    // The override when one is set; else, when a server on this machine is followed,
    // whether it takes a connection; otherwise what the OS reports. Readings are kept half
    // a second, so a change shows within that.
    static NetworkReachability Current();
    // Follows a server on this machine in place of the interfaces (the game's online
    // services served on loopback); nullopt goes back to the interfaces.
    static void FollowServer(std::optional<LocalServerProbe::Endpoint> server);
    static std::optional<LocalServerProbe::Endpoint> FollowedServer();
    // Pins Current() to a value (tests, headless runs); nullopt goes back to the OS.
    static void Override(std::optional<NetworkReachability> value);
    static std::optional<NetworkReachability> Overridden();

    // Reads a Linux /sys/class/net-like folder: a local area network when any
    // non-loopback, non-carrier interface is up, else the carrier network when a
    // wwan/rmnet/ppp interface is up, else not reachable.
    static NetworkReachability FromNetworkInterfaces(const std::filesystem::path& folder);
};

}  // namespace engine
