/*
 * Serves deliberately broken HTTP answers over raw loopback sockets, and lists the faults with the
 * error text expected for each. A single thread accepts a connection, reads from it once, hands
 * the socket to the behaviour and closes it afterwards, so a second client waits until the first
 * is done. Behaviours that wait share the server's stop flag, which lets destruction cut them
 * short.
 */
#include "tests/support/faulty_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

namespace engine::test {

FaultyHttpServer::FaultyHttpServer(Behaviour behave) : behave_(std::move(behave)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    // The port was left zero for bind, so the kernel picked a free one; getsockname reports it in
    // network byte order.
    port_ = ntohs(address.sin_port);
    // Started last, because the loop needs the listening socket. A client that connects before the
    // first accept waits in the listen backlog.
    thread_ = std::thread([this] {
        while (!stop_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            // Shutting down the listener in the destructor makes accept fail, which ends the loop
            // when no client is being served.
            if (client < 0) break;
            // Counts connections, not requests: further requests on a kept-alive connection leave
            // it unchanged.
            ++connections_;
            char request[4096];
            // The content is ignored, but it has to be taken off the socket: closing with unread
            // bytes can send a reset that costs the client the answer.
            [[maybe_unused]] const ssize_t read = ::recv(client, request, sizeof request, 0);
            behave_(client, stop_);
            ::close(client);
        }
    });
}

FaultyHttpServer::~FaultyHttpServer() {
    // The flag goes first so that a waiting behaviour returns; shutdown then wakes a thread
    // blocked in accept, which close alone may not do. The join comes last, as the thread uses
    // this object's members.
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
}

std::string FaultyHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FaultyHttpServer::Send(int socket, const std::string& bytes) {
    // A client that gave up early is expected here. MSG_NOSIGNAL turns the write to its closed
    // socket into an error result instead of a SIGPIPE that would end the test program.
    [[maybe_unused]] const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void FaultyHttpServer::Hold(const std::atomic<bool>& stop, int milliseconds) {
    for (int waited = 0; waited < milliseconds && !stop; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool FaultyHttpServer::AwaitNextRequest(int socket, const std::atomic<bool>& stop) {
    while (!stop) {
        pollfd waiting{socket, POLLIN, 0};
        // The 10 ms limit brings the loop back to check `stop` even when the client stays silent.
        const int ready = ::poll(&waiting, 1, 10);
        if (ready < 0) return false;
        if (ready == 0) continue;
        char request[4096];
        // A closed connection also counts as readable, but recv then returns 0, which gives false.
        return ::recv(socket, request, sizeof request, 0) > 0;
    }
    return false;
}

namespace {

// A redirect that keeps the connection open and answers every request on it the same way,
// so that the client's next request goes over the connection it already has.
FaultyHttpServer::Behaviour KeptAliveRedirect(const std::string& location) {
    const std::string answer = "HTTP/1.1 302 Found\r\nLocation: " + location +
                               "\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n";
    return [answer](int s, const std::atomic<bool>& stop) {
        // The first answer is for the request the accept loop has already read, so sending comes
        // before waiting.
        do FaultyHttpServer::Send(s, answer);
        while (FaultyHttpServer::AwaitNextRequest(s, stop));
    };
}

std::string Whole(const std::string& type, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// The signature and header chunk of a PNG claiming 100,000 x 100,000 pixels, and no pixels.
std::string HugePngHeader() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&png](uint32_t value) {
        // Most significant byte first, as PNG stores numbers: 100000 is 0x000186A0 and becomes 00
        // 01 86 A0.
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((value >> shift) & 0xFF);
    };
    // Length of the chunk's data: 4 bytes of width, 4 of height and the 5 that follow.
    be32(13);
    png += "IHDR";
    be32(100000);
    be32(100000);
    // The explicit length keeps the three zero bytes, at which a plain C string would end.
    png += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    be32(0);                                        // the decoder reads the size before any checksum
    return png;
}

}  // namespace

const std::vector<HttpFault>& HttpFaults() {
    using Server = FaultyHttpServer;
    static const std::vector<HttpFault> faults = {
        {"connection refused", nullptr, "Cannot connect to destination host"},
        {"accepts and never answers", [](int, const std::atomic<bool>& stop) { Server::Hold(stop, 10000); },
         "Request timeout"},
        {"drips a byte a second",
         [](int s, const std::atomic<bool>& stop) {
             // At most 10 of the promised 100 bytes are sent. Each one breaks the silence, so a
             // timeout that restarts on received data may never fire; a limit on the whole request
             // does.
             Server::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
             for (int i = 0; i < 10 && !stop; ++i) {
                 Server::Send(s, "x");
                 Server::Hold(stop, 1000);
             }
         },
         "Request timeout"},
        {"truncated body",
         [](int s, const std::atomic<bool>&) {
             // Sends 14 of the promised 1000 bytes; the accept loop then closes the socket,
             // leaving 986 missing.
             Server::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly this much");
         },
         "bytes remaining to read"},
        {"body over the size limit",
         [](int s, const std::atomic<bool>&) {
             // Both the declared length and the 8192 bytes really sent exceed kFaultBodyLimit, so
             // the limit can be caught from the header or while reading.
             Server::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + std::string(8192, 'x'));
         },
         "exceeds the limit of 4096 bytes"},
        {"301 beyond loopback",
         [](int s, const std::atomic<bool>&) {
             // The connection closes after this answer, so following the redirect would need a new
             // one, unlike in the two kept-alive cases below.
             Server::Send(s, "HTTP/1.1 301 Moved Permanently\r\nLocation: http://192.0.2.1/feed.json\r\n"
                             "Content-Length: 0\r\n\r\n");
         },
         "Redirect from the loopback host to 192.0.2.1 refused"},
        {"redirect over a kept-alive connection", KeptAliveRedirect("http://192.0.2.1/feed.json"),
         "Redirect from the loopback host to 192.0.2.1 refused"},
        {"redirect to a name", KeptAliveRedirect("http://ads.example.invalid/feed.json"),
         "Redirect from the loopback host to ads.example.invalid refused"},
        {"500",
         [](int s, const std::atomic<bool>&) {
             Server::Send(s, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops");
         },
         "500"},
        {"garbage where JSON or a picture is expected",
         [](int s, const std::atomic<bool>&) { Server::Send(s, Whole("application/json", "{\"ads\": [1,,")); }, "",
         true},
        {"a picture that claims 100,000 x 100,000 pixels",
         [](int s, const std::atomic<bool>&) { Server::Send(s, Whole("image/png", HugePngHeader())); }, "", true},
    };
    return faults;
}

}  // namespace engine::test
