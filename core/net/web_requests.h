#pragma once

#include "core/scene/engine.h"
#include "core/flow/routine.h"
#include "core/net/web_request.h"
#include "core/net/web_request_system.h"

#include <chrono>
#include <memory>
#include <optional>

namespace engine {

class Settings;

// The running engine's web requests: one request system, configured from the settings
// ("web." members) and pumped at the start of every frame.
class WebRequests : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kWebReplies;
    explicit WebRequests(WebSettings settings) : system_(std::move(settings)) {}

    static WebRequests& Current();
    static WebSettings FromSettings(const Settings& settings);

    // Sends on the running engine. Inside a routine, `co_await WebRequests::Send(r)`
    // resumes in the frame the request completes.
    static Until Send(const std::shared_ptr<WebRequest>& request);
    // As Send; headless, the answer is waited for within the frame (bounded by the request's
    // timeout), as the headless engine waits for a scene's preparation, so the frame a
    // download arrives on depends on the game alone and runs repeat exactly.
    static Until SendSettled(const std::shared_ptr<WebRequest>& request);
    // A real-time limit on every settled wait from now on (a whole run's bound): a request
    // still unanswered then is aborted. nullopt: the requests' own timeouts alone.
    static void BoundSettledWaits(std::optional<std::chrono::steady_clock::time_point> deadline);

    WebRequestSystem& system() { return system_; }
    void BeforeFrame() override { system_.Pump(); }

private:
    WebRequestSystem system_;
    static inline std::optional<std::chrono::steady_clock::time_point> settledDeadline_;
};

}  // namespace engine
