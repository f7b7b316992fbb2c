#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One HTTP/1.x request as the content server's connection loop reads it off a socket.
struct HttpRequest {
    std::string method;
    std::string target;  // as sent: path and query, still percent-encoded
    std::string path;    // percent-decoded, without the query
    std::map<std::string, std::string> query;
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent
    std::string body;
    bool http10 = false;
    bool keepAlive = true;        // what the client asked for (HTTP/1.0: only with "Connection: keep-alive")
    bool expectsContinue = false;  // "Expect: 100-continue"

    // The first header of that name (case-insensitive); empty when it is missing.
    std::string Header(std::string_view name) const;
    size_t HeaderBytes() const;  // all names and values together
};

// Reads a request from the bytes a connection has received so far. It keeps nothing between
// calls: the loop hands it its whole buffer each time more arrives, and removes `consumed`
// bytes once a request is read.
class HttpRequestReader {
public:
    struct Limits {
        size_t maxHeadBytes = 16 * 1024;  // request line and headers, before any is parsed
        size_t maxLineBytes = 8 * 1024;   // one header line, refused as soon as it grows past this
        size_t maxBodyBytes = 1024 * 1024;
    };
    enum class State {
        NeedMore,   // the head, or the body it announces, is still incomplete
        HeadRead,   // the head is whole, its body still coming (`request` has no body yet)
        Ready,      // `request` is whole
        Refused,    // answer `status` and close the connection
    };
    struct Result {
        State state = State::NeedMore;
        HttpRequest request;
        size_t consumed = 0;  // bytes of the buffer the request took (Ready)
        int status = 0;       // Refused: 400, 413, 431, 501, 505
    };

    static Result Read(std::string_view buffer, const Limits& limits);

    // "%2e%2E" -> "..": every %XX; a malformed escape stays as it was.
    static std::string PercentDecode(std::string_view text, bool plusIsSpace);
};

}  // namespace platform
