#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/net/web_settings.h"

namespace engine {

class Texture2D;
class WebRequest;

// Runs every web request of the game on one libcurl multi handle. The engine calls Pump()
// once a frame on the main thread, which moves the transfers along without waiting and
// completes the finished ones there, so game code only ever sees results change inside
// Pump. The one other thread is a decoder per downloaded picture, so that no frame waits
// for a texture to decode; its result is picked up by a later Pump.
class WebRequestSystem {
public:
    explicit WebRequestSystem(WebSettings settings = {});
    // Aborts the requests still in flight; each is done with "Request aborted".
    ~WebRequestSystem();
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;

    void Pump();
    // Blocks until a transfer has something for Pump, a picture finished decoding or
    // `longest` passed, whichever comes first (a short nap when nothing of its is in flight).
    // For callers that must have a result before they go on (headless runs).
    void Wait(std::chrono::milliseconds longest);

    const WebSettings& settings() const { return settings_; }
    // Requests sent and not yet completed.
    size_t pendingCount() const { return transfers_.size() + failedAtStart_.size() + decoding_.size(); }
    // Requests sent since the system was made, completed or not: how often a downloader tried.
    size_t sentCount() const { return sentCount_; }

private:
    friend class WebRequest;
    struct Transfer;
    struct Decoded {
        std::shared_ptr<Texture2D> texture;
        std::string error;
    };
    struct Decoding {
        std::shared_ptr<WebRequest> request;
        std::future<Decoded> result;
    };

    void Start(std::shared_ptr<WebRequest> request);
    // Drops the request's transfer without completing it.
    void Cancel(const WebRequest& request);
    void FailAtNextPump(std::shared_ptr<WebRequest> request, std::string error);
    void Finish(Transfer& transfer, int code);
    // Sends `transfer` on to `next`, the Location of its 3xx answer; the error when it may not go.
    std::string FollowRedirect(Transfer& transfer, const std::string& next, long status);
    void StartDecoding(std::shared_ptr<WebRequest> request);
    void CompleteDecoded();

    WebSettings settings_;
    void* multi_ = nullptr;
    std::unordered_map<const WebRequest*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> failedAtStart_;
    std::vector<Decoding> decoding_;
    size_t sentCount_ = 0;
};

}  // namespace engine
