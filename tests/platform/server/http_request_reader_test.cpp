/*
 * Feeds raw request bytes to HttpRequestReader::Read and checks the state, status and parsed
 * request that come back. The first test runs a table of byte strings under small limits and looks
 * at state and status; the second takes one request apart field by field. Read gets its whole
 * buffer in a single static call, so one case leaves nothing behind for the next.
 */
#include "platform/server/http_request_reader.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using State = HttpRequestReader::State;

TEST(HttpRequestReader, ReadsWhatHasComeAndRefusesWhatIsMalformed) {
    struct Case {
        const char* name;
        std::string bytes;
        // HeadRead stands for a complete head whose body is short, as with 5 of 10 announced
        // bytes; NeedMore means the head itself has not ended.
        State state;
        // The refused cases carry an HTTP error code here; the others expect 0.
        int status;
    };
    const Case cases[] = {
        {"half a head", "GET /a HTTP/1.1\r\nHost: x\r\n", State::NeedMore, 0},
        {"a whole GET", "GET /a HTTP/1.1\r\nHost: x\r\n\r\n", State::Ready, 0},
        {"a body still coming", "POST /a HTTP/1.1\r\nContent-Length: 10\r\n\r\n12345", State::HeadRead, 0},
        {"a whole POST", "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\n12345", State::Ready, 0},
        {"no version", "GET /a\r\n\r\n", State::Refused, 400},
        {"HTTP/2 text", "GET /a HTTP/2.0\r\n\r\n", State::Refused, 505},
        {"a header without a colon", "GET /a HTTP/1.1\r\nHost x\r\n\r\n", State::Refused, 400},
        {"a length that is no number", "POST /a HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", State::Refused, 400},
        {"a body over the limit", "POST /a HTTP/1.1\r\nContent-Length: 101\r\n\r\n", State::Refused, 413},
        {"a chunked upload", "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", State::Refused, 501},
        {"a head that never ends", "GET /a HTTP/1.1\r\nX: " + std::string(300, 'h'), State::Refused, 431},
        {"a header line at the line limit", "GET /a HTTP/1.1\r\nX: " + std::string(61, 'h') + "\r\n\r\n", State::Ready, 0},
        {"a header line over the line limit", "GET /a HTTP/1.1\r\nX: " + std::string(62, 'h') + "\r\n\r\n", State::Refused, 431},
        {"a long header line still coming", "GET /a HTTP/1.1\r\nHost: x\r\nX: " + std::string(62, 'h'), State::Refused, 431},
        {"a long request line still coming", "GET /" + std::string(100, 'a'), State::NeedMore, 0},
    };
    HttpRequestReader::Limits limits;
    limits.maxHeadBytes = 256;
    // A header line is counted without its line break: "X: " plus 61 letters is 64 and passes, 62
    // letters make 65 and give 431. The unfinished request line of 105 bytes still gets NeedMore,
    // being under the 256 of the head.
    limits.maxLineBytes = 64;
    // An announced length of 101 is refused from the header alone, before a byte of the body has
    // come.
    limits.maxBodyBytes = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = HttpRequestReader::Read(c.bytes, limits);
        EXPECT_EQ(result.state, c.state);
        EXPECT_EQ(result.status, c.status);
    }
}

TEST(HttpRequestReader, DecodesThePathAndQueryAndLeavesThePipelinedRestUnread) {
    const std::string next = "GET /next HTTP/1.1\r\n\r\n";
    // The leading blank line must be skipped yet counted in consumed. In the query, + turns into a
    // space, %32 into 2, and flag, having no equals sign, gets an empty value.
    const std::string first = "\r\nPOST /collect%2Fevents?game=shuttle+trails&n=%32&flag HTTP/1.1\r\n"
                              "content-length: 3\r\nConnection: Close\r\nExpect: 100-Continue\r\n\r\nabc";
    const auto result = HttpRequestReader::Read(first + next, {});
    ASSERT_EQ(result.state, State::Ready);
    // The caller finds the next request at this offset, so it must stop right after "abc".
    EXPECT_EQ(result.consumed, first.size());
    const HttpRequest& request = result.request;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/collect/events");
    EXPECT_EQ(request.query, (std::map<std::string, std::string>{{"game", "shuttle trails"}, {"n", "2"}, {"flag", ""}}));
    EXPECT_EQ(request.body, "abc");
    EXPECT_FALSE(request.keepAlive);
    EXPECT_TRUE(request.expectsContinue);
    EXPECT_EQ(request.Header("CONTENT-LENGTH"), "3");

    const auto old = HttpRequestReader::Read("GET / HTTP/1.0\r\n\r\n", {});
    EXPECT_TRUE(old.request.http10);
    EXPECT_FALSE(old.request.keepAlive);
    // Hex digits work in either case, while %zz and the cut-off %4 are no valid escapes and stay
    // as they are.
    EXPECT_EQ(HttpRequestReader::PercentDecode("%2e%2E%zz%4", false), "..%zz%4");
}

}  // namespace
}  // namespace platform
