/*
 * Runs HTTP and HTTPS requests over one libcurl multi handle and completes the finished ones
 * inside Pump. Start checks the URL, builds a Transfer and adds its easy handle; a failure there
 * is queued for Pump to report. Pump drives curl, and Finish turns each ended transfer into a
 * result: a successful texture request goes on to a decoder, any other completes at once.
 * CompleteDecoded collects the finished pictures. A waiting request sits in transfers_, decoding_
 * or failedAtStart_, and Cancel looks through all three.
 */
#include "core/web_request_system.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <cmath>
#include <mutex>
#include <string_view>
#include <thread>

#include "core/logger.h"
#include "core/texture2d.h"
#include "core/web_request.h"

namespace engine {

namespace {

// Loopback traffic never goes through a proxy from the environment.
constexpr const char* kNoProxy = "localhost,127.0.0.1,::1";
// A long because curl_easy_setopt is variadic and reads a long for this option. The eleventh
// redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS.
constexpr long kMaxRedirects = 10;

// Runs curl's global setup once per process, however many systems are made. A failure is
// remembered too, so later calls return false without another try or log line.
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

// The header keeps the handle as void*, so including it pulls in no curl header.
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

long Milliseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // curl's "no limit"; also catches NaN
    // A positive time never becomes 0, which would read as no timeout set: 0.0004 s rounds to 0
    // and is raised to 1, while 2.5 s gives 2500.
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
        // Also reached with scheme still null after a failed get, which curl_free accepts. The
        // error text holds its own copy of the name.
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return error;
}

// detail is the transfer's error buffer and must not be null. The TLS cases append it because the
// code alone says little; codes without a case use it whole, or curl's general text when it is
// empty.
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

}  // namespace

// The curl side of one request in flight.
struct WebRequestSystem::Transfer {
    // Keeps the request alive while curl fills it, and with it the raw pointer that is the key in
    // transfers_.
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // A request that began on this machine's loopback never follows a redirect off it: the
    // first connection decides, and a socket to any other address is refused before it is
    // made, so nothing is ever sent there.
    bool firstSocketMade = false;
    bool loopbackOnly = false;
    std::string refusedAddress;

    // The IPv4 address is in network order; after ntohl its first octet is on top: 0x7F000001 >>
    // 24 = 127, so the whole 127 block counts. An IPv4 address mapped into IPv6 carries that octet
    // in byte 12. Any other family is not loopback.
    static bool IsLoopback(const curl_sockaddr& address) {
        if (address.family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&address.addr);
            return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
        }
        if (address.family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address.addr);
            if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
            return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
        }
        return false;
    }

    // curl calls this in place of socket(). The first socket of the transfer sets loopbackOnly,
    // and later ones are measured against it.
    static curl_socket_t OnOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
        auto* transfer = static_cast<Transfer*>(self);
        const bool loopback = IsLoopback(*address);
        if (!transfer->firstSocketMade) {
            transfer->firstSocketMade = true;
            transfer->loopbackOnly = loopback;
        } else if (transfer->loopbackOnly && !loopback) {
            char text[INET6_ADDRSTRLEN] = "?";
            const void* where = address->family == AF_INET
                                    ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr)
                                    : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr);
            ::inet_ntop(address->family, where, text, sizeof text);
            // Finish tells a refusal from an ordinary connection failure by this text not being
            // empty. If inet_ntop cannot write the address, "?" stays and still marks it.
            transfer->refusedAddress = text;
            return CURL_SOCKET_BAD;
        }
        // SOCK_CLOEXEC keeps the socket from being inherited by programs the process executes.
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }
    std::string statusLine;
    // The limit in force for this transfer, chosen in Configure; 0 means none.
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;

    // The handle must have left the multi handle before this runs. It goes before the header list,
    // which curl does not copy and may use as long as the handle lives.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Makes the easy handle for `request`; false when curl runs out of memory.
    bool Configure(const WebSettings& settings) {
        easy = curl_easy_init();
        if (!easy) return false;
        const WebRequest& r = *request;
        // The request's own limit comes first, then the settings'. With both at 0 the body is not
        // limited.
        maxBodyBytes = r.maxBodyBytes != 0 ? r.maxBodyBytes : settings.maxBodyBytes;

        bool ok = true;
        // An empty value is written as "Name;" because curl takes "Name:" as an order to leave
        // that header out. After one failed append the remaining headers are skipped and Configure
        // returns false.
        for (const auto& [name, value] : r.headers_)
            ok = ok && AddHeader(value.empty() ? name + ";" : name + ": " + value);
        // curl may add "Expect: 100-continue" to a request with a body and wait for the server's
        // go-ahead; a bare "Expect:" removes it. An Expect header set on the request wins over the
        // setting.
        if (r.hasBody_ && !r.HasHeader("Expect"))
            ok = ok && AddHeader(settings.useHttpContinue ? "Expect: 100-continue" : "Expect:");

        const double timeout = r.timeout > 0 ? r.timeout : settings.timeoutSeconds;
        curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
        // Lets Pump get from an easy handle back to its Transfer. curl keeps this pointer, the
        // callback data and errorBuffer as raw addresses, so a Transfer must not move; the map
        // holds it by unique_ptr.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        // Keeps curl from using signals for its timeouts, which would not suit a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // CheckUrl sees only the first URL, so a redirect to another protocol is stopped here.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, kNoProxy);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeout));
        // Lets curl give up early when the server announces a larger size; OnBody counts the bytes
        // that really arrive.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OnOpenSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (r.hasBody_) {
            // The request owns the body and outlives the transfer, so curl need not copy it.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body_.data());
            // The explicit size lets the body hold zero bytes; without it curl would measure it
            // with strlen.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body_.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        return ok;
    }

    // curl copies the line, so a temporary will do. A failed append returns null and leaves the
    // old list whole, so headers is replaced only on success and the destructor can still free it.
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
        // Compares with the room left rather than adding, so the sum cannot overflow. With a limit
        // of 1000 and 900 bytes held, a chunk of 200 exceeds the remaining 100 and is refused
        // whole.
        if (transfer.maxBodyBytes != 0 && length > transfer.maxBodyBytes - data.size()) {
            transfer.bodyTooLarge = true;
            return 0;  // makes curl stop with CURLE_WRITE_ERROR
        }
        data.insert(data.end(), bytes, bytes + length);
        return length;
    }

    // curl passes one header line per call, without a terminating zero, so the length must come
    // from size * count.
    static size_t OnHeader(char* bytes, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t length = size * count;
        std::string_view line(bytes, length);
        // Keeps the last status line: the final one after redirects and "100 Continue".
        if (line.substr(0, 5) == "HTTP/") {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            transfer.statusLine = line;
        }
        // Any other count would make curl abort the transfer.
        return length;
    }
};

// When curl cannot be set up multi_ stays null. The object remains usable: Start then queues an
// error for each request.
WebRequestSystem::WebRequestSystem(WebSettings settings) : settings_(std::move(settings)) {
    if (!InitCurlOnce()) return;
    multi_ = curl_multi_init();
    if (!multi_) {
        Logger::Error("curl_multi_init failed: web requests are unavailable");
        return;
    }
    // Transfers beyond this number for one host wait inside curl until a connection is free.
    curl_multi_setopt(Multi(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, settings_.maxConnectionsPerHost);
}

WebRequestSystem::~WebRequestSystem() {
    // The lists are moved to locals first, so completing a request cannot change a container while
    // it is being walked.
    auto transfers = std::move(transfers_);
    for (auto& [key, transfer] : transfers) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        transfer->request->CompleteAborted();
    }
    // Frees the easy handles, which must happen before curl_multi_cleanup below.
    transfers.clear();
    // Waits for the decoders still running: each one is short and bounded by the limits.
    auto decoding = std::move(decoding_);
    for (Decoding& entry : decoding) entry.request->CompleteAborted();
    decoding.clear();
    auto failed = std::move(failedAtStart_);
    for (auto& [request, error] : failed) request->Complete(WebRequestResult::ConnectionError, std::move(error));
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

// Puts the error off, so whoever sends a request does not see it complete inside the send call.
void WebRequestSystem::FailAtNextPump(std::shared_ptr<WebRequest> request, std::string error) {
    failedAtStart_.emplace_back(std::move(request), std::move(error));
}

void WebRequestSystem::Start(std::shared_ptr<WebRequest> request) {
    // Counts every attempt, including those that fail below.
    ++sentCount_;
    if (!multi_) return FailAtNextPump(std::move(request), "Web requests are unavailable");
    if (std::string error = CheckUrl(request->url_); !error.empty())
        return FailAtNextPump(std::move(request), std::move(error));

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    if (!transfer->Configure(settings_)) return FailAtNextPump(std::move(request), "Out of memory");
    // On failure the local Transfer frees its handle and headers as it goes out of scope. On
    // success nothing is sent yet; the next curl_multi_perform begins the work.
    if (const CURLMcode code = curl_multi_add_handle(Multi(multi_), transfer->easy); code != CURLM_OK)
        return FailAtNextPump(std::move(request), std::string("Cannot start request: ") + curl_multi_strerror(code));

    request->system_ = this;
    transfers_.emplace(request.get(), std::move(transfer));
}

void WebRequestSystem::Cancel(const WebRequest& request) {
    // Erasing drops the transfer's hold on the request, so the caller needs its own to go on using
    // it. The comparisons below use only its address.
    if (auto it = transfers_.find(&request); it != transfers_.end()) {
        curl_multi_remove_handle(Multi(multi_), it->second->easy);
        transfers_.erase(it);
    }
    std::erase_if(failedAtStart_, [&](const auto& entry) { return entry.first.get() == &request; });
    // An entry's future comes from std::async, so destroying it waits for the decoder to end.
    std::erase_if(decoding_, [&](const Decoding& entry) { return entry.request.get() == &request; });
}

void WebRequestSystem::Pump() {
    if (multi_) {
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(Multi(multi_), &running); code != CURLM_OK)
            Logger::Error(std::string("curl_multi_perform failed: ") + curl_multi_strerror(code));
        int queued = 0;
        // Completions run here, outside curl_multi_perform, so they may add or remove handles. An
        // error from perform is only logged, and transfers that have ended are still collected.
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const CURLcode code = message->data.result;  // read before the handle goes
            if (transfer) Finish(*transfer, code);
        }
    }
    CompleteDecoded();
    // Requests that fail to start while these complete go into the emptied list and wait for the
    // next Pump.
    auto failed = std::move(failedAtStart_);
    failedAtStart_.clear();
    for (auto& [request, error] : failed) request->Complete(WebRequestResult::ConnectionError, std::move(error));
}

// Sleeps until there may be something for Pump to do, at most about `longest`. It completes
// nothing itself, so Pump must follow.
void WebRequestSystem::Wait(std::chrono::milliseconds longest) {
    // A queued failure can be reported at once, so there is nothing to wait for.
    if (!failedAtStart_.empty()) return;
    const bool transferring = multi_ && !transfers_.empty();
    if (!decoding_.empty() && !transferring) {
        // Watches the first decoder only; another that ends sooner does not cut the wait short.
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
    // With nothing pending the sleep is at most 100 microseconds, even when `longest` is 50 ms.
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
        // std::async gets a copy of the closure and throws before request is moved, so the
        // fallback below can still use both. launch::async also matters to CompleteDecoded: a
        // deferred task would never report ready.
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
        // A wait of zero only asks for the state, so a slow picture does not hold up the frame.
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(std::move(*it));
            it = decoding_.erase(it);
        } else {
            ++it;
        }
    }
    // Completed in a second pass because a completion may start or cancel requests and so change
    // decoding_.
    for (Decoding& entry : ready) {
        Decoded decoded = entry.result.get();
        entry.request->CompleteDecoded(std::move(decoded.texture), std::move(decoded.error));
    }
}

void WebRequestSystem::Finish(Transfer& transfer, int result) {
    const auto code = static_cast<CURLcode>(result);
    // Holds the request past the erase below, which destroys the Transfer and its reference.
    std::shared_ptr<WebRequest> request = transfer.request;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request->responseCode_ = status;

    WebRequestResult outcome = WebRequestResult::Success;
    std::string error;
    // The order of these tests matters. A body cut off by OnBody reaches here as CURLE_WRITE_ERROR
    // and a refused socket as a connection failure, so both must be recognised before the general
    // code test hides the cause. The partial body is dropped.
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        outcome = WebRequestResult::DataProcessingError;
        error = "Response body exceeds the limit of " + std::to_string(transfer.maxBodyBytes) + " bytes";
        request->data_.clear();
    } else if (!transfer.refusedAddress.empty()) {
        outcome = WebRequestResult::ConnectionError;
        error = "Redirect from the loopback host to " + transfer.refusedAddress + " refused";
    } else if (code != CURLE_OK) {
        outcome = WebRequestResult::ConnectionError;
        error = ConnectionErrorText(code, request->url_, transfer.errorBuffer);
    } else if (status >= 400) {
        outcome = WebRequestResult::ProtocolError;
        error = transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
    }

    // The handle leaves the multi handle before the Transfer frees it, and both are gone before
    // the request completes. `error` already holds copies of what it needed.
    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    transfers_.erase(request.get());  // frees `transfer`
    if (outcome == WebRequestResult::Success && request->kind_ == WebRequest::Kind::Texture)
        StartDecoding(std::move(request));
    else
        request->Complete(outcome, std::move(error));
}

}  // namespace engine
