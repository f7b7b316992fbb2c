#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/web_settings.h"

namespace engine {

class WebRequest;

// Runs every web request of the game on one libcurl multi handle. It starts no thread:
// the engine calls Pump() once a frame on the main thread, which moves the transfers
// along without waiting and completes the finished ones there, so game code only ever
// sees results change inside Pump.
class WebRequestSystem {
public:
    explicit WebRequestSystem(WebSettings settings = {});
    // Aborts the requests still in flight; each is done with "Request aborted".
    ~WebRequestSystem();
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;

    void Pump();

    const WebSettings& settings() const { return settings_; }
    // Requests sent and not yet completed.
    size_t pendingCount() const { return transfers_.size() + failedAtStart_.size(); }

private:
    friend class WebRequest;
    struct Transfer;

    void Start(std::shared_ptr<WebRequest> request);
    // Drops the request's transfer without completing it.
    void Cancel(const WebRequest& request);
    void FailAtNextPump(std::shared_ptr<WebRequest> request, std::string error);
    void Finish(Transfer& transfer, int code);

    WebSettings settings_;
    void* multi_ = nullptr;
    std::unordered_map<const WebRequest*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> failedAtStart_;
};

}  // namespace engine
