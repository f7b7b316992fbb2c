// Raw bytes of a request to the game's content server, sent over a loopback connection to
// a server in this process (its static site and an ad network's route): whatever arrives,
// the server answers or hangs up, and goes on answering the next connection.
#include "core/system/logger.h"
#include "fuzz_input.h"
#include "platform/ads/ad_network_route.h"
#include "platform/server/content_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

platform::ContentServer& Server() {
    static const std::unique_ptr<platform::ContentServer> server = [] {
        const std::filesystem::path remote = std::filesystem::path(ST_ASSETS_DIR) / "remote";
        platform::ContentServerOptions options;
        options.root = remote;
        options.workers = 2;
        auto made = std::make_unique<platform::ContentServer>(options);
        made->AddRoute("/networks/direct", platform::AdNetworkRoute::Route(
                                               platform::AdNetworkRoute::FromFile(remote / "ads" / "direct.json")));
        if (!made->Start()) std::abort();
        return made;
    }();
    return *server;
}

// A connect that a signal interrupted goes on by itself; waits for its outcome.
int FinishConnecting(int socket) {
    pollfd writable{socket, POLLOUT, 0};
    while (::poll(&writable, 1, 5000) < 0 && errno == EINTR) {
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

int Connect(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
        int error = errno;
        if (error == EINTR) error = FinishConnecting(socket);  // libFuzzer's timer signal came in between
        if (error == 0) return socket;
        if (socket >= 0) ::close(socket);
        // Out of local ports for a moment is this loop's own doing, not the server's.
        if (error != EADDRNOTAVAIL && error != EAGAIN) {
            std::fprintf(stderr, "content server no longer accepts connections: %s\n", std::strerror(error));
            std::abort();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "no local port to connect from\n");
    std::abort();
}

// Ends the connection with a reset: thousands of connections a second would otherwise
// leave their closed ends waiting on this machine's ports for a minute each.
void Hang(int socket) {
    const linger reset{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(socket);
}

// Reads the answer until the server closes; a server that neither answers nor closes
// within the read timeout it keeps itself is a hang.
void ReadUntilClosed(int socket) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    char buffer[16384];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        if (::recv(socket, buffer, sizeof buffer, 0) <= 0) return;
    }
    std::fprintf(stderr, "content server held a finished request open\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const int socket = Connect(Server().port());
    for (size_t sent = 0; sent < size;) {
        const ssize_t wrote = ::send(socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;  // the server hung up on what it read so far
        sent += static_cast<size_t>(wrote);
    }
    ::shutdown(socket, SHUT_WR);
    ReadUntilClosed(socket);
    Hang(socket);
    return 0;
}
