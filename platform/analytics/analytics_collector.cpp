/*
 * Takes batches of analytics events over HTTP and adds them to one file. Handle checks and
 * rewrites the whole batch in memory first and touches the file only when every line has passed,
 * so a refused batch leaves nothing behind. Parsing runs without the lock; only the append holds
 * it.
 */
#include "platform/analytics/analytics_collector.h"

#include "core/storage/durable_file.h"
#include "core/storage/json_reader.h"
#include "core/system/logger.h"
#include "platform/analytics/analytics_queue.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

HttpAnswer Answer(int status, const std::string& message) {
    return {status, "application/json", nlohmann::json{{"error", message}}.dump()};
}

}  // namespace

HttpAnswer AnalyticsCollector::Handle(const HttpExchange& exchange) {
    if (exchange.method != "POST") return Answer(405, "only POST is accepted");
    if (exchange.body.size() > kMaxBatchBytes) return Answer(413, "the batch is too large");
    std::string text = exchange.body;
    // CompleteLines drops text after the last newline, so a batch sent without a final one would
    // lose its last event.
    if (!text.empty() && text.back() != '\n') text += '\n';
    const std::vector<std::string> lines = AnalyticsQueue::CompleteLines(text);
    if (lines.empty()) return Answer(400, "the batch holds no events");
    std::string accepted;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto event = engine::JsonReader::ParseUntrusted(lines[i]);
        if (!event.is_object()) return Answer(400, "line " + std::to_string(i + 1) + " is not a JSON object");
        accepted += event.dump() + "\n";  // one line each, whatever the sender's spacing
    }
    // Keeps batches from parallel requests apart; the mutex is per collector, so a file needs just
    // one.
    std::lock_guard lock(mutex_);
    if (!engine::DurableFile::Append(file_, accepted)) return Answer(500, "the events could not be stored");
    return {200, "application/json", nlohmann::json{{"accepted", lines.size()}}.dump()};
}

HttpRoute AnalyticsCollector::MakeRoute(std::filesystem::path file) {
    // The route shares ownership, which keeps the collector and its mutex alive as long as the
    // route.
    auto collector = std::make_shared<AnalyticsCollector>(std::move(file));
    return [collector](const HttpExchange& exchange) { return collector->Handle(exchange); };
}

}  // namespace platform
