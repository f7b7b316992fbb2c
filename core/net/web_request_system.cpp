#include "core/net/web_request_system.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "core/system/logger.h"
#include "core/graphics/texture2d.h"
#include "core/net/web_request.h"

namespace engine {

namespace {

// Loopback traffic never goes through a proxy from the environment.
constexpr const char* kNoProxy = "localhost,127.0.0.1,::1";
constexpr long kMaxRedirects = 10;

bool InitCurlOnce() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        ok = code == CURLE_OK;
        if (!ok) Logger::Error(std::string("curl_global_init failed: ") + curl_easy_strerror(code));
    });
    return ok;
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

long Milliseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // curl's "no limit"; also catches NaN
    return std::max(1L, std::lround(seconds * 1000.0));
}

// A URL that curl could not take apart, or one for another protocol, fails before any
// transfer is made. Returns the error, empty when the URL is fine to send.
std::string CheckUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "Out of memory";
    std::string error;
    // NON_SUPPORT_SCHEME lets any scheme parse, so that "ftp://" reads as unsupported
    // rather than malformed.
    const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        error = "Malformed URL: " + url + " (" + curl_url_strerror(code) + ")";
    } else {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            error = "Malformed URL: " + url;
        } else {
            const std::string name = scheme;
            if (name != "http" && name != "https") error = "Unsupported URL scheme " + name + ": " + url;
        }
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return error;
}

std::string ConnectionErrorText(CURLcode code, const std::string& url, const char* detail) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve proxy";
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_URL_MALFORMAT: return "Malformed URL: " + url;
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol: " + url;
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_GOT_NOTHING: return "No response from destination host";
        case CURLE_SEND_ERROR: return "Failed to send data";
        case CURLE_RECV_ERROR: return "Failed to receive data";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return std::string("Unable to complete SSL connection: ") + detail;
        default: break;
    }
    return *detail ? std::string(detail) : std::string(curl_easy_strerror(code));
}

// A numeric address on this machine's loopback: 127.0.0.0/8, ::1, or 127/8 mapped into IPv6.
bool IsLoopbackAddress(std::string text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, text.c_str(), &v6) != 1) return false;
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

// The host part of a URL curl has already accepted; empty when it has none.
std::string HostOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return {};
    std::string host;
    char* text = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &text, 0) == CURLUE_OK && text)
        host = text;
    curl_free(text);
    curl_url_cleanup(parsed);
    return host;
}

// A host reached without asking any resolver, on loopback: curl answers "localhost" itself.
bool IsLoopbackHost(const std::string& host) {
    std::string lower = host;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "localhost" || IsLoopbackAddress(lower);
}

std::string RefusedRedirect(const std::string& address) {
    return "Redirect from the loopback host to " + address + " refused";
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// The curl side of one request in flight.
struct WebRequestSystem::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // A request that began on this machine's loopback never follows a redirect off it. Its
    // first hop's peer decides; every later hop is checked three times before a byte goes
    // out: its host before anything is looked up (only a loopback address or "localhost"
    // passes, so no name is resolved), each socket before it connects, and the peer of the
    // connection the hop is sent on, which may be one kept alive from an earlier request.
    bool policyDecided = false;
    bool loopbackOnly = false;
    std::string refusedAddress;
    int redirects = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    double timeoutSeconds = 0;

    // Whether a peer may be used; decides the policy at the first peer seen.
    bool AllowPeer(bool loopback, const std::string& address) {
        if (!policyDecided) {
            policyDecided = true;
            loopbackOnly = loopback;
        }
        if (loopbackOnly && !loopback) {
            refusedAddress = address;
            return false;
        }
        return true;
    }

    static curl_socket_t OnOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
        char text[INET6_ADDRSTRLEN] = "?";
        const bool v4 = address->family == AF_INET;
        const void* where = v4 ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr)
                               : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr);
        if ((v4 || address->family == AF_INET6) && !::inet_ntop(address->family, where, text, sizeof text))
            std::snprintf(text, sizeof text, "?");
        if (!static_cast<Transfer*>(self)->AllowPeer(IsLoopbackAddress(text), text)) return CURL_SOCKET_BAD;
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }

    // Called for every hop once its connection is there, new or kept alive, before the request goes.
    static int OnPrerequest(void* self, char* peer, char*, int, int) {
        const std::string address = peer ? peer : "?";
        return static_cast<Transfer*>(self)->AllowPeer(IsLoopbackAddress(address), address) ? CURL_PREREQFUNC_OK
                                                                                           : CURL_PREREQFUNC_ABORT;
    }

    std::string statusLine;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Makes the easy handle for `request`; false when curl runs out of memory.
    bool Configure(const WebSettings& settings) {
        easy = curl_easy_init();
        if (!easy) return false;
        const WebRequest& r = *request;
        maxBodyBytes = r.maxBodyBytes != 0 ? r.maxBodyBytes : settings.maxBodyBytes;

        bool ok = true;
        for (const auto& [name, value] : r.headers_)
            ok = ok && AddHeader(value.empty() ? name + ";" : name + ": " + value);
        if (r.hasBody_ && !r.HasHeader("Expect"))
            ok = ok && AddHeader(settings.useHttpContinue ? "Expect: 100-continue" : "Expect:");

        timeoutSeconds = r.timeout > 0 ? r.timeout : settings.timeoutSeconds;
        curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, hop by hop (FollowRedirect), so that each hop's host
        // is checked before curl looks it up.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, kNoProxy);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OnOpenSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::OnPrerequest);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (r.hasBody_) {
            // The request owns the body and outlives the transfer, so curl need not copy it.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body_.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body_.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        return ok;
    }

    bool AddHeader(const std::string& line) {
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (!grown) return false;
        headers = grown;
        return true;
    }

    static size_t OnBody(char* bytes, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        auto& data = transfer.request->data_;
        const size_t length = size * count;
        if (transfer.maxBodyBytes != 0 && length > transfer.maxBodyBytes - data.size()) {
            transfer.bodyTooLarge = true;
            return 0;  // makes curl stop with CURLE_WRITE_ERROR
        }
        data.insert(data.end(), bytes, bytes + length);
        return length;
    }

    static size_t OnHeader(char* bytes, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t length = size * count;
        std::string_view line(bytes, length);
        // Keeps the last status line: the final one after redirects and "100 Continue".
        if (line.substr(0, 5) == "HTTP/") {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            transfer.statusLine = line;
        }
        return length;
    }
};

WebRequestSystem::WebRequestSystem(WebSettings settings) : settings_(std::move(settings)) {
    if (!InitCurlOnce()) return;
    multi_ = curl_multi_init();
    if (!multi_) {
        Logger::Error("curl_multi_init failed: web requests are unavailable");
        return;
    }
    curl_multi_setopt(Multi(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, settings_.maxConnectionsPerHost);
}

WebRequestSystem::~WebRequestSystem() {
    auto transfers = std::move(transfers_);
    for (auto& [key, transfer] : transfers) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        transfer->request->CompleteAborted();
    }
    transfers.clear();
    // Waits for the decoders still running: each one is short and bounded by the limits.
    auto decoding = std::move(decoding_);
    for (Decoding& entry : decoding) entry.request->CompleteAborted();
    decoding.clear();
    auto failed = std::move(failedAtStart_);
    for (auto& [request, error] : failed) request->Complete(WebRequestResult::ConnectionError, std::move(error));
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void WebRequestSystem::FailAtNextPump(std::shared_ptr<WebRequest> request, std::string error) {
    failedAtStart_.emplace_back(std::move(request), std::move(error));
}

void WebRequestSystem::Start(std::shared_ptr<WebRequest> request) {
    ++sentCount_;
    if (!multi_) return FailAtNextPump(std::move(request), "Web requests are unavailable");
    if (std::string error = CheckUrl(request->url_); !error.empty())
        return FailAtNextPump(std::move(request), std::move(error));

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    if (!transfer->Configure(settings_)) return FailAtNextPump(std::move(request), "Out of memory");
    if (const CURLMcode code = curl_multi_add_handle(Multi(multi_), transfer->easy); code != CURLM_OK)
        return FailAtNextPump(std::move(request), std::string("Cannot start request: ") + curl_multi_strerror(code));

    request->system_ = this;
    transfers_.emplace(request.get(), std::move(transfer));
}

void WebRequestSystem::Cancel(const WebRequest& request) {
    if (auto it = transfers_.find(&request); it != transfers_.end()) {
        curl_multi_remove_handle(Multi(multi_), it->second->easy);
        transfers_.erase(it);
    }
    std::erase_if(failedAtStart_, [&](const auto& entry) { return entry.first.get() == &request; });
    std::erase_if(decoding_, [&](const Decoding& entry) { return entry.request.get() == &request; });
}

void WebRequestSystem::Pump() {
    if (multi_) {
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(Multi(multi_), &running); code != CURLM_OK)
            Logger::Error(std::string("curl_multi_perform failed: ") + curl_multi_strerror(code));
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const CURLcode code = message->data.result;  // read before the handle goes
            if (transfer) Finish(*transfer, code);
        }
    }
    CompleteDecoded();
    auto failed = std::move(failedAtStart_);
    failedAtStart_.clear();
    for (auto& [request, error] : failed) request->Complete(WebRequestResult::ConnectionError, std::move(error));
}

void WebRequestSystem::Wait(std::chrono::milliseconds longest) {
    if (!failedAtStart_.empty()) return;
    const bool transferring = multi_ && !transfers_.empty();
    if (!decoding_.empty() && !transferring) {
        decoding_.front().result.wait_for(longest);
        return;
    }
    // libcurl shortens the wait to its own next timer (a connect or transfer timeout); while
    // a picture decodes as well, the wait is kept short so its end is seen soon.
    if (transferring) {
        const auto wait = decoding_.empty() ? longest : std::min(longest, std::chrono::milliseconds(1));
        curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(wait.count()), nullptr);
        return;
    }
    std::this_thread::sleep_for(std::min<std::chrono::microseconds>(longest, std::chrono::microseconds(100)));
}

void WebRequestSystem::StartDecoding(std::shared_ptr<WebRequest> request) {
    // The decoder gets its own copy of the bytes, so the request stays the main thread's alone.
    auto decode = [bytes = request->data_, side = request->maxTextureSide] {
        Decoded decoded;
        decoded.texture = Texture2D::Decode(bytes, side, &decoded.error);
        return decoded;
    };
    try {
        std::future<Decoded> result = std::async(std::launch::async, decode);
        decoding_.push_back({std::move(request), std::move(result)});
    } catch (const std::system_error& error) {
        Logger::Warning(std::string("Cannot start a texture decoder, decoding on the main thread: ") + error.what());
        Decoded decoded = decode();
        request->CompleteDecoded(std::move(decoded.texture), std::move(decoded.error));
    }
}

void WebRequestSystem::CompleteDecoded() {
    std::vector<Decoding> ready;
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(std::move(*it));
            it = decoding_.erase(it);
        } else {
            ++it;
        }
    }
    for (Decoding& entry : ready) {
        Decoded decoded = entry.result.get();
        entry.request->CompleteDecoded(std::move(decoded.texture), std::move(decoded.error));
    }
}

std::string WebRequestSystem::FollowRedirect(Transfer& transfer, const std::string& next, long status) {
    if (++transfer.redirects > kMaxRedirects) return "Redirect limit exceeded";
    if (std::string error = CheckUrl(next); !error.empty()) return error;
    if (transfer.loopbackOnly) {
        const std::string host = HostOf(next);
        if (!IsLoopbackHost(host)) {
            transfer.refusedAddress = host.empty() ? next : host;
            return RefusedRedirect(transfer.refusedAddress);
        }
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - transfer.startedAt).count();
    if (transfer.timeoutSeconds > 0 && spent >= transfer.timeoutSeconds) return "Request timeout";

    CURL* easy = transfer.easy;
    curl_multi_remove_handle(Multi(multi_), easy);
    curl_easy_setopt(easy, CURLOPT_URL, next.c_str());
    // As browsers do: 303 always, and 301 and 302 after a POST, go on as a GET.
    if (status == 303 || ((status == 301 || status == 302) && transfer.request->hasBody_))
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    if (transfer.timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(transfer.timeoutSeconds - spent));
    transfer.request->data_.clear();
    transfer.statusLine.clear();
    if (const CURLMcode code = curl_multi_add_handle(Multi(multi_), easy); code != CURLM_OK)
        return std::string("Cannot follow the redirect: ") + curl_multi_strerror(code);
    return {};
}

void WebRequestSystem::Finish(Transfer& transfer, int result) {
    const auto code = static_cast<CURLcode>(result);
    std::shared_ptr<WebRequest> request = transfer.request;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request->responseCode_ = status;

    WebRequestResult outcome = WebRequestResult::Success;
    std::string error;
    char* next = nullptr;
    const bool redirected = code == CURLE_OK && !transfer.bodyTooLarge && IsRedirect(status) &&
                            curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next;
    if (redirected) {
        error = FollowRedirect(transfer, next, status);
        if (error.empty()) return;  // on its way to the next hop
        outcome = WebRequestResult::ConnectionError;
        request->data_.clear();
    } else if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        outcome = WebRequestResult::DataProcessingError;
        error = "Response body exceeds the limit of " + std::to_string(transfer.maxBodyBytes) + " bytes";
        request->data_.clear();
    } else if (!transfer.refusedAddress.empty()) {
        outcome = WebRequestResult::ConnectionError;
        error = RefusedRedirect(transfer.refusedAddress);
    } else if (code != CURLE_OK) {
        outcome = WebRequestResult::ConnectionError;
        error = ConnectionErrorText(code, request->url_, transfer.errorBuffer);
    } else if (status >= 400) {
        outcome = WebRequestResult::ProtocolError;
        error = transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
    }

    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    transfers_.erase(request.get());  // frees `transfer`
    if (outcome == WebRequestResult::Success && request->kind_ == WebRequest::Kind::Texture)
        StartDecoding(std::move(request));
    else
        request->Complete(outcome, std::move(error));
}

}  // namespace engine
