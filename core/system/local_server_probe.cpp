/*
 * Finds out whether an http(s) address names this machine and tries a TCP connection to the
 * result. LoopbackEndpoint produces a numeric host and a port; Answers relies on the numeric form
 * because it parses the host with inet_pton and looks up no names.
 */
#include "core/system/local_server_probe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace engine {

namespace {

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr address{};
    const std::string text(host);
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

std::optional<LocalServerProbe::Endpoint> LocalServerProbe::LoopbackEndpoint(std::string_view url) {
    int defaultPort = 0;
    for (auto [scheme, port] : {std::pair<std::string_view, int>{"http://", 80}, {"https://", 443}}) {
        if (url.substr(0, scheme.size()) == scheme) {
            url.remove_prefix(scheme.size());
            defaultPort = port;
        }
    }
    // Still 0 when neither prefix matched; the comparison is case-sensitive.
    if (defaultPort == 0) return std::nullopt;
    const std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    std::string_view host = authority;
    std::string_view portText;
    // Brackets separate an IPv6 host's colons from the port's: "[::1]:8080/x" gives host "::1" and
    // port text "8080". Text other than a port after the bracket is refused.
    if (authority.substr(0, 1) == "[") {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        if (authority.substr(close + 1, 1) == ":") portText = authority.substr(close + 2);
        else if (close + 1 != authority.size()) return std::nullopt;
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    }
    int port = defaultPort;
    // An empty port, as in "localhost:", keeps the scheme's default. The end test refuses trailing
    // text such as "80a".
    if (!portText.empty()) {
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (error != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535)
            return std::nullopt;
    }
    if (!IsLoopbackHost(host)) return std::nullopt;
    return Endpoint{std::string(host == "localhost" ? "127.0.0.1" : host), port};
}

bool LocalServerProbe::Answers(const Endpoint& endpoint, std::chrono::milliseconds timeout) {
    // Only an IPv6 address contains a colon here, since the port is kept apart.
    const bool v6 = endpoint.host.find(':') != std::string::npos;
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (v6) {
        auto* address = reinterpret_cast<sockaddr_in6*>(&storage);
        address->sin6_family = AF_INET6;
        address->sin6_port = htons(static_cast<uint16_t>(endpoint.port));
        if (inet_pton(AF_INET6, endpoint.host.c_str(), &address->sin6_addr) != 1) return false;
        length = sizeof(sockaddr_in6);
    } else {
        auto* address = reinterpret_cast<sockaddr_in*>(&storage);
        address->sin_family = AF_INET;
        address->sin_port = htons(static_cast<uint16_t>(endpoint.port));
        if (inet_pton(AF_INET, endpoint.host.c_str(), &address->sin_addr) != 1) return false;
        length = sizeof(sockaddr_in);
    }
    const int socket = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    bool answered = connect(socket, reinterpret_cast<const sockaddr*>(&storage), length) == 0;
    // A non-blocking connect usually reports EINPROGRESS, and poll then waits for the outcome.
    // Being writable is not yet success: a refused connection wakes poll too, and SO_ERROR tells
    // the two apart. A timeout leaves the answer false.
    if (!answered && errno == EINPROGRESS) {
        pollfd waiting{socket, POLLOUT, 0};
        if (poll(&waiting, 1, static_cast<int>(timeout.count())) == 1) {
            int error = 0;
            socklen_t size = sizeof(error);
            answered = getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    close(socket);
    return answered;
}

}  // namespace engine
