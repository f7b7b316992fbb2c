/*
 * Turns the bytes received so far into a copied-out request, or into a verdict to wait or refuse.
 * Read goes in a fixed order: skip blank lines, find the head's end, hold it to the limits, split
 * request line and headers, derive the connection flags, check the announced body length, take the
 * body. The first failing step sets the status, and a half-filled request is dropped with it.
 */
#include "platform/server/http_request_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace platform {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Matches whole list entries: "Keep-Alive, Upgrade" holds "upgrade", while "closed" does not hold
// "close".
bool HasToken(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (SameName(Trim(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               // The lower bound also keeps NUL away from strchr, which would find it as the
               // string's terminator.
               return c > 0x20 && c < 0x7F && !std::strchr("()<>@,;:\\\"/[]?={}", c);
           });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Pairs are split before decoding, so an escaped & or = stays part of its name or value. emplace
// keeps the first of a repeated name: "a=1&&b&a=2" gives a "1" and b an empty value.
void ParseQuery(std::string_view text, std::map<std::string, std::string>& query) {
    while (!text.empty()) {
        const size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            std::string name = HttpRequestReader::PercentDecode(pair.substr(0, equals), true);
            std::string value = equals == std::string_view::npos
                                    ? std::string()
                                    : HttpRequestReader::PercentDecode(pair.substr(equals + 1), true);
            query.emplace(std::move(name), std::move(value));
        }
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
}

// Whether a header line, whole or still coming, is longer than `maxLine`. The request line
// is left to the head limit and the server's target limit.
bool HasOverlongHeaderLine(std::string_view head, size_t maxLine) {
    size_t lineStart = head.find("\r\n");
    if (lineStart == std::string_view::npos) return false;
    for (lineStart += 2; lineStart < head.size();) {
        const size_t end = head.find("\r\n", lineStart);
        // A line still without its CRLF counts up to the last byte received.
        const size_t lineEnd = end == std::string_view::npos ? head.size() : end;
        if (lineEnd - lineStart > maxLine) return true;
        if (end == std::string_view::npos) break;
        lineStart = end + 2;
    }
    return false;
}

HttpRequestReader::Result Refuse(int status) {
    HttpRequestReader::Result result;
    result.state = HttpRequestReader::State::Refused;
    result.status = status;
    return result;
}

}  // namespace

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

size_t HttpRequest::HeaderBytes() const {
    size_t bytes = 0;
    for (const auto& [name, value] : headers) bytes += name.size() + value.size();
    return bytes;
}

// Decodes in one pass: "%2541" gives "%41", not "A", and a cut-off "%4" is copied through. An
// escaped plus, "%2B", stays a plus even with plusIsSpace.
std::string HttpRequestReader::PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

HttpRequestReader::Result HttpRequestReader::Read(std::string_view buffer, const Limits& limits) {
    // Empty lines before a request are allowed (a client's stray CRLF after a body).
    size_t start = 0;
    while (start + 1 < buffer.size() && buffer[start] == '\r' && buffer[start + 1] == '\n') start += 2;
    // Searching from start keeps skipped blank lines from being taken for the end of a head.
    const size_t headEnd = buffer.find("\r\n\r\n", start);
    if (headEnd == std::string_view::npos) {
        // Checked while the head is still incomplete; otherwise a head that never ends would only
        // get NeedMore, however large the buffer grew.
        if (buffer.size() - start > limits.maxHeadBytes) return Refuse(431);
        if (HasOverlongHeaderLine(buffer.substr(start), limits.maxLineBytes)) return Refuse(431);
        return {};
    }
    // A head that arrives whole in one go has not passed the checks above.
    if (headEnd - start > limits.maxHeadBytes) return Refuse(431);
    if (HasOverlongHeaderLine(buffer.substr(start, headEnd - start), limits.maxLineBytes)) return Refuse(431);

    Result result;
    HttpRequest& request = result.request;
    std::string_view head = buffer.substr(start, headEnd - start);
    const size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    head = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);

    const size_t firstSpace = requestLine.find(' ');
    const size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return Refuse(400);
    request.method = std::string(requestLine.substr(0, firstSpace));
    request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    const std::string_view version = requestLine.substr(lastSpace + 1);
    // The target runs from the first to the last space, so "GET /a b HTTP/1.1" gives "/a b" and is
    // refused here.
    if (!IsToken(request.method) || request.target.empty() || request.target.find(' ') != std::string::npos)
        return Refuse(400);
    if (version == "HTTP/1.0") request.http10 = true;
    else if (version != "HTTP/1.1") return Refuse(version.starts_with("HTTP/") ? 505 : 400);

    while (!head.empty()) {
        const size_t end = head.find("\r\n");
        const std::string_view line = head.substr(0, end);
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 2);
        const size_t colon = line.find(':');
        // A blank before the colon ("Host : x") or a continuation line starting with one is
        // refused here.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return Refuse(400);
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
    }

    const std::string connection = request.Header("Connection");
    request.keepAlive = request.http10 ? HasToken(connection, "keep-alive") : !HasToken(connection, "close");
    request.expectsContinue = SameName(request.Header("Expect"), "100-continue");
    if (!request.Header("Transfer-Encoding").empty()) return Refuse(501);  // chunked uploads: nothing here sends them

    size_t bodyBytes = 0;
    const std::string length = request.Header("Content-Length");
    if (!length.empty()) {
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bodyBytes);
        // The whole value must be digits: "12a" stops at the a, a sign fails at once, and a number
        // too large for size_t sets error.
        if (error != std::errc() || end != length.data() + length.size()) return Refuse(400);
        // Refused from the head alone, before the body has to arrive.
        if (bodyBytes > limits.maxBodyBytes) return Refuse(413);
    }

    const size_t question = request.target.find('?');
    // Cutting at the raw ? first leaves an escaped "%3F" in the path.
    request.path = PercentDecode(std::string_view(request.target).substr(0, question), false);
    if (question != std::string::npos) ParseQuery(std::string_view(request.target).substr(question + 1), request.query);

    const size_t bodyStart = headEnd + 4;
    // headEnd was found, so bodyStart is at most buffer.size() and the subtraction cannot wrap.
    if (buffer.size() - bodyStart < bodyBytes) {
        result.state = State::HeadRead;
        return result;
    }
    request.body = std::string(buffer.substr(bodyStart, bodyBytes));
    // Counted from the buffer's first byte, skipped blank lines included: one stray CRLF before a
    // bare "GET / HTTP/1.1" head gives 2 + 14 + 4 = 20. Bytes beyond that are not part of this
    // request.
    result.consumed = bodyStart + bodyBytes;
    result.state = State::Ready;
    return result;
}

}  // namespace platform
