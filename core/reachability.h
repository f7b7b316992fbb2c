#pragma once

#include <filesystem>
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What kind of network the device has right now. It only says whether a link is up,
// not whether a given server answers: a request can still fail while this says reachable.
class Reachability {
public:
    // The override when one is set, otherwise what the OS reports (read at most every
    // half second, so a change shows within that).
    static NetworkReachability Current();
    // Pins Current() to a value (tests, headless runs); nullopt goes back to the OS.
    static void Override(std::optional<NetworkReachability> value);
    static std::optional<NetworkReachability> Overridden();

    // Reads a Linux /sys/class/net-like folder: a local area network when any
    // non-loopback, non-carrier interface is up, else the carrier network when a
    // wwan/rmnet/ppp interface is up, else not reachable.
    static NetworkReachability FromNetworkInterfaces(const std::filesystem::path& folder);
};

}  // namespace engine
