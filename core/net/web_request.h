#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/graphics/texture2d.h"

namespace engine {

class WebRequestSystem;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// One HTTP(S) request. Build it with Get/GetTexture/Post, set headers and `timeout`,
// then Send it; WebRequestSystem::Pump completes it on the main thread, after which
// isDone() is true and the results are fixed. A sent request stays alive until it is
// done even when the caller lets go of it. Main thread only, like its system.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A GET whose body is decoded into texture() when it arrives, on a worker thread of the
    // request system so that no frame waits for the decoder.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    // An empty contentType leaves curl's default, application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Seconds the whole transfer may take; 0 takes WebSettings::timeoutSeconds. Read by Send.
    double timeout = 0;
    // Bytes the body may have; 0 takes WebSettings::maxBodyBytes. Read by Send.
    size_t maxBodyBytes = 0;
    // Texture requests: pixels a side the picture's header may claim; a larger picture fails
    // with a DataProcessingError before it is decoded. 0 leaves the decoder's own limit.
    int maxTextureSide = 0;

    // Replaces an earlier header of the same name (names are case-insensitive). Only
    // before Send; names and values with line breaks are refused.
    void SetRequestHeader(std::string name, std::string value);
    // Starts the request; a second Send is ignored. A URL that does not parse, or that
    // is not http/https, fails without touching the network and is done on the next Pump.
    void Send(WebRequestSystem& system);
    // Stops the transfer; the request is done at once with a ConnectionError
    // "Request aborted". Does nothing once it is done.
    void Abort();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    bool isDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult result() const { return result_; }
    const std::string& error() const { return error_; }
    // The last HTTP status received; 0 when no response came.
    long responseCode() const { return responseCode_; }
    const std::vector<uint8_t>& data() const { return data_; }
    // The body as UTF-8, invalid sequences replaced by U+FFFD; see isUtf8().
    const std::string& text() const { return text_; }
    bool isUtf8() const { return isUtf8_; }
    // Set only for a successful texture request.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    friend class WebRequestSystem;
    enum class Kind { Data, Texture };

    WebRequest(Kind kind, std::string method, std::string url);
    // Fixes the result and logs a failure. Later calls do nothing.
    void Complete(WebRequestResult result, std::string error);
    // Completes a texture request once its body is decoded: a picture that did not decode
    // turns the Success into a DataProcessingError with the decoder's reason.
    void CompleteDecoded(std::shared_ptr<Texture2D> texture, std::string decodeError);
    void CompleteAborted();
    void Settle(WebRequestResult result, std::string error);
    bool HasHeader(const std::string& name) const;
    std::string Describe() const;

    Kind kind_;
    std::string method_;
    std::string url_;
    std::string body_;
    bool hasBody_ = false;
    std::vector<std::pair<std::string, std::string>> headers_;

    bool sent_ = false;
    // Set while the request is in flight, so that Abort can reach its transfer.
    WebRequestSystem* system_ = nullptr;

    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> data_;
    std::string text_;
    bool isUtf8_ = true;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
