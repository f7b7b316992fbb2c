#pragma once

#include "core/scene/engine.h"
#include "platform/analytics/analytics_queue.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

namespace platform {

// The analytics SDK's delivery: every event goes into the durable queue in the data folder
// at once and is POSTed from there in batches of JSON lines to the collector address, so no
// event that was queued is lost to a crash, a kill or an unreachable collector. Nothing is
// sent before Initialize, while the device has no network, or while the address is unknown;
// a failed batch is tried again after a delay that doubles up to a limit. The shipped
// address is the content server's collector on 127.0.0.1.
class AnalyticsService : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kReporting;
    static constexpr const char* kQueueFile = "analytics-queue.jsonl";

    struct Options {
        std::filesystem::path queueFile;
        std::string collectorUrl = "{content}/collect";
        size_t batchSize = 50;
        double sendIntervalSeconds = 2;
        double firstRetrySeconds = 2;
        double longestRetrySeconds = 300;
        bool enabled = true;
    };

    explicit AnalyticsService(Options options);
    // Writes the session's end (with its length) when it was initialised.
    ~AnalyticsService() override;

    // The running engine's service, made from its settings ("analytics." members) on first use.
    static AnalyticsService& Current();
    static Options FromSettings(const engine::Settings& settings, const std::filesystem::path& dataDir);
    // Whether a collector takes the queued line: an event object, on a line that fits in a
    // batch with its newline. Any other line is moved aside before a batch is made.
    static bool Deliverable(const std::string& line);

    // Starts the session (one "session_start" event) and allows sending. Later calls do nothing.
    void Initialize();
    bool initialized() const { return initialized_; }
    // Queues one event, adding its id, session and times. Returns whether it is on the disk.
    bool Record(nlohmann::ordered_json event);
    // The collector address with "{content}" filled in (ContentAddress); empty while the
    // content server it needs is not running.
    std::string CollectorUrl() const;

    size_t pending() const { return pending_; }
    bool sending() const { return inFlight_ != nullptr; }
    double retryDelay() const { return retryDelay_; }
    // Lines moved aside this run as no collector would ever take them.
    size_t rejected() const { return rejected_; }
    const std::string& sessionId() const { return sessionId_; }
    const AnalyticsQueue& queue() const { return queue_; }

    void AfterUpdate() override;

private:
    void StartBatch(double now);
    void FinishBatch(double now);
    // Moves the lines of the next batch that no collector takes (not an event object, or too
    // large for any batch) into the queue's rejected file; false when that failed.
    bool SetAsideUndeliverable();
    void HoldBack(double now, const std::string& why);

    Options options_;
    AnalyticsQueue queue_;
    std::string sessionId_;
    uint64_t sequence_ = 0;
    bool initialized_ = false;
    double startedAt_ = 0;
    double played_ = 0;
    size_t pending_ = 0;
    double nextAttempt_ = 0;
    double retryDelay_ = 0;
    std::shared_ptr<engine::WebRequest> inFlight_;
    size_t inFlightLines_ = 0;
    size_t rejected_ = 0;
};

}  // namespace platform
