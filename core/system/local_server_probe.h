#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether a server on this machine takes a connection: what "online" means for a game whose
// online services are served on loopback.
class LocalServerProbe {
public:
    struct Endpoint {
        std::string host;  // a loopback name or address
        int port = 0;
        bool operator==(const Endpoint&) const = default;
    };

    // The endpoint of an http(s) address whose host is this machine (localhost, 127.x.x.x,
    // [::1]); nothing for any other host or for text that is not such an address.
    static std::optional<Endpoint> LoopbackEndpoint(std::string_view url);
    // A TCP connection to it within `timeout`; closed at once.
    static bool Answers(const Endpoint& endpoint, std::chrono::milliseconds timeout);
};

}  // namespace engine
