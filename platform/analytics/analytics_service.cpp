/*
 * Writes game events as JSON lines to a queue on disk and posts them in batches from the engine's
 * update. Record stamps an event and queues it; AfterUpdate then either waits for the one request
 * that is out or, once the wait has passed, starts the next batch. Lines leave the queue only when
 * their request has succeeded or when they are moved aside as undeliverable. Success, failure and
 * a missing address all set nextAttempt_, and pending_ mirrors the queue's size so that an idle
 * update can stop early.
 */
#include "platform/analytics/analytics_service.h"

#include "core/storage/json_reader.h"
#include "core/system/logger.h"
#include "core/system/reachability.h"
#include "core/flow/time.h"
#include "core/net/web_request.h"
#include "core/net/web_requests.h"
#include "platform/analytics/analytics_collector.h"
#include "platform/server/content_address.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace platform {

namespace {

// Two 32-bit random numbers of eight hex digits each give 16 characters; the 17th byte holds the
// closing zero.
std::string NewSessionId() {
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

// A line for a log: its start, and its size when that is all.
std::string Excerpt(const std::string& line) {
    // A line of 300 bytes is logged as its first 120 followed by "... (300 bytes)".
    constexpr size_t kShown = 120;
    if (line.size() <= kShown) return line;
    return line.substr(0, kShown) + "... (" + std::to_string(line.size()) + " bytes)";
}

double UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The queue takes its path from options_, which works because options_ is declared before queue_
// and so is initialised first; the argument has been moved from by then.
AnalyticsService::AnalyticsService(Options options)
    : options_(std::move(options)), queue_(options_.queueFile), sessionId_(NewSessionId()) {
    pending_ = queue_.size();
}

AnalyticsService::~AnalyticsService() {
    if (initialized_) Record({{"kind", "session_end"}, {"length", played_}});
}

AnalyticsService& AnalyticsService::Current() {
    engine::Engine& engine = engine::Engine::Current();
    if (auto* existing = engine.GetSystem<AnalyticsService>()) return *existing;
    return engine.AddSystem<AnalyticsService>(FromSettings(engine.settings(), engine.dataDir()));
}

AnalyticsService::Options AnalyticsService::FromSettings(const engine::Settings& settings,
                                                         const std::filesystem::path& dataDir) {
    Options options;
    options.queueFile = dataDir / kQueueFile;
    options.collectorUrl = settings.Read<std::string>("analytics.collectorUrl");
    options.batchSize = settings.Read<size_t>("analytics.batchSize");
    options.sendIntervalSeconds = settings.Read<double>("analytics.sendIntervalSeconds");
    options.firstRetrySeconds = settings.Read<double>("analytics.firstRetrySeconds");
    options.longestRetrySeconds = settings.Read<double>("analytics.longestRetrySeconds");
    // The delay only grows: a longest below the first is the first.
    options.longestRetrySeconds = std::max(options.longestRetrySeconds, options.firstRetrySeconds);
    options.enabled = settings.Read<bool>("analytics.enabled");
    return options;
}

bool AnalyticsService::Deliverable(const std::string& line) {
    // Strictly smaller, which leaves a byte for the newline, so the first line of a batch fits in
    // StartBatch.
    return line.size() < AnalyticsCollector::kMaxBatchBytes && engine::JsonReader::ParseUntrusted(line).is_object();
}

void AnalyticsService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // Set before the first Record, which subtracts it to get the time played.
    startedAt_ = engine::Time::realtimeAsDouble();
    Record({{"kind", "session_start"}});
}

bool AnalyticsService::Record(nlohmann::ordered_json event) {
    // With no engine running, the time of the last update is kept.
    if (initialized_ && engine::Engine::CurrentOrNull()) played_ = engine::Time::realtimeAsDouble() - startedAt_;
    nlohmann::ordered_json line;
    // The number goes up even when the write below fails, so no two events of a session share an
    // id.
    line["id"] = sessionId_ + "-" + std::to_string(++sequence_);
    line["session"] = sessionId_;
    line["at"] = UnixSeconds();
    line["played"] = played_;
    // Copied last, so a member of the event named like one of those above replaces it.
    for (auto& [key, value] : event.items()) line[key] = value;
    if (!queue_.Add(line.dump())) {
        engine::Logger::Error("An analytics event could not be queued: " + line.dump());
        return false;
    }
    ++pending_;
    return true;
}

std::string AnalyticsService::CollectorUrl() const {
    return ContentAddress::Resolve(options_.collectorUrl, "analytics.collectorUrl");
}

void AnalyticsService::AfterUpdate() {
    const double now = engine::Time::realtimeAsDouble();
    if (initialized_) played_ = now - startedAt_;
    // One batch at a time: nothing new is started while a request is out or in the update that
    // finishes it.
    if (inFlight_) {
        if (inFlight_->isDone()) FinishBatch(now);
        return;
    }
    // Being disabled stops only the sending; Record still queues events.
    if (!initialized_ || !options_.enabled || pending_ == 0 || now < nextAttempt_) return;
    if (engine::Reachability::Current() == engine::NetworkReachability::NotReachable) return;
    StartBatch(now);
}

void AnalyticsService::StartBatch(double now) {
    const std::string url = CollectorUrl();
    if (url.empty()) {  // the content server is off (logged once); the events wait
        nextAttempt_ = now + options_.sendIntervalSeconds;
        return;
    }
    // Comes before the batch is read, as moving lines aside changes which ones are at the front.
    if (!SetAsideUndeliverable()) {
        HoldBack(now, "events that can never be delivered could not be moved aside");
        return;
    }
    const std::vector<std::string> lines = queue_.Front(options_.batchSize);
    pending_ = queue_.size();
    // As many lines as the collector takes in one batch; the rest go in the next.
    std::string body;
    size_t taken = 0;
    for (; taken < lines.size() && body.size() + lines[taken].size() + 1 <= AnalyticsCollector::kMaxBatchBytes; ++taken)
        body += lines[taken] + "\n";
    inFlightLines_ = taken;
    // The queue is empty when all its lines were moved aside; pending_ was just read again, so
    // AfterUpdate stays idle until the next event.
    if (taken == 0) return;
    inFlight_ = engine::WebRequest::Post(url, body, "application/x-ndjson");
    inFlight_->Send(engine::WebRequests::Current().system());
}

bool AnalyticsService::SetAsideUndeliverable() {
    // Until the next batch is all deliverable: each round moves at least one line.
    for (;;) {
        const std::vector<std::string> lines = queue_.Front(options_.batchSize);
        std::vector<size_t> positions;
        for (size_t i = 0; i < lines.size(); ++i)
            if (!Deliverable(lines[i])) positions.push_back(i);
        if (positions.empty()) return true;
        // A failed move must end the loop, or it would keep finding the same lines.
        if (!queue_.MoveAside(positions)) return false;
        for (const size_t i : positions)
            engine::Logger::Error("An analytics line that no collector takes (not an event, or too large for a batch) "
                                  "is moved aside to " + queue_.rejectedFile().string() + ": " + Excerpt(lines[i]));
        rejected_ += positions.size();
    }
}

void AnalyticsService::FinishBatch(double now) {
    std::shared_ptr<engine::WebRequest> request = std::move(inFlight_);
    inFlight_.reset();
    if (request && request->result() != engine::WebRequestResult::Success) {
        HoldBack(now, request->error());
        return;
    }
    // The count was fixed at sending, so events recorded since then stay queued.
    if (!queue_.RemoveFront(inFlightLines_)) {
        // Kept on the disk, so they go again; the collector's readers drop repeats by id.
        HoldBack(now, "the delivered events could not be taken off the queue");
        return;
    }
    pending_ = queue_.size();
    retryDelay_ = 0;
    // With a batch size of 50 and 120 events waiting, the 70 left after the first batch go on at
    // the next update, while the 20 left after the second wait for the interval.
    nextAttempt_ = now + (pending_ >= options_.batchSize ? 0 : options_.sendIntervalSeconds);
}

void AnalyticsService::HoldBack(double now, const std::string& why) {
    // With a first delay of 2 s and a longest of 300 s, failures in a row wait 2, 4, 8 and so on
    // to 256, then 300 s; a delivered batch sets the delay back to 0.
    retryDelay_ = retryDelay_ == 0 ? options_.firstRetrySeconds : std::min(retryDelay_ * 2, options_.longestRetrySeconds);
    nextAttempt_ = now + retryDelay_;
    engine::Logger::Warning("Analytics events not delivered (" + why + "); trying again in " +
                            std::to_string(static_cast<int>(retryDelay_)) + " s");
}

}  // namespace platform
