/*
 * Gives game code one request system per engine, created on first use from the engine's settings.
 * Send starts a request and hands back a condition to wait on, which later frames' pumping
 * fulfils; SendSettled, when headless, pumps that same system itself until the request is done.
 */
#include "core/net/web_requests.h"

#include "core/system/logger.h"
#include "core/storage/settings.h"

#include <chrono>

namespace engine {

WebSettings WebRequests::FromSettings(const Settings& settings) {
    WebSettings web;
    // A day and a gigabyte are far past any sensible download; beyond them a value is a mistake.
    web.connectTimeoutSeconds = settings.Read<double>("web.connectTimeoutSeconds");
    web.timeoutSeconds = settings.Read<double>("web.timeoutSeconds");
    web.maxBodyBytes = settings.Read<size_t>("web.maxBodyBytes");
    web.useHttpContinue = settings.Read<bool>("web.useHttpContinue");
    web.userAgent = settings.Read<std::string>("web.userAgent");
    return web;
}

WebRequests& WebRequests::Current() {
    Engine& engine = Engine::Current();
    if (WebRequests* existing = engine.GetSystem<WebRequests>()) return *existing;
    return engine.AddSystem<WebRequests>(FromSettings(engine.settings()));
}

Until WebRequests::Send(const std::shared_ptr<WebRequest>& request) {
    request->Send(Current().system());
    return Until([request] { return request->isDone(); });
}

Until WebRequests::SendSettled(const std::shared_ptr<WebRequest>& request) {
    if (!Engine::Current().options().headless) return Send(request);
    WebRequestSystem& system = Current().system();
    request->Send(system);
    bool aborted = false;
    // Pump serves the whole system, so other requests may complete in here too. After an abort the
    // loop still runs until the request reports done; `aborted` keeps the abort and its warning to
    // one.
    while (!request->isDone()) {
        if (!aborted && settledDeadline_ && std::chrono::steady_clock::now() >= *settledDeadline_) {
            Logger::Warning("Web request to " + request->url() + " aborted: the run's real-time bound is spent");
            request->Abort();
            aborted = true;
        }
        system.Pump();
        // The 50 ms cap brings the loop back to the deadline check even when nothing arrives.
        if (!request->isDone()) system.Wait(std::chrono::milliseconds(50));
    }
    // Already true here, so both paths return the same kind of condition.
    return Until([request] { return request->isDone(); });
}

void WebRequests::BoundSettledWaits(std::optional<std::chrono::steady_clock::time_point> deadline) {
    settledDeadline_ = deadline;
}

}  // namespace engine
