#pragma once

#include "platform/server/http_route.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace platform {

// The analytics collector of the content server: a POST of JSON lines (one event object a
// line) is appended, whole or not at all, to a file in the data folder. The server calls it
// from its own threads.
class AnalyticsCollector {
public:
    static constexpr const char* kPath = "/collect";
    static constexpr const char* kFileName = "analytics-collected.jsonl";
    static constexpr size_t kMaxBatchBytes = 1 << 20;

    explicit AnalyticsCollector(std::filesystem::path file) : file_(std::move(file)) {}

    HttpAnswer Handle(const HttpExchange& exchange);
    // A route with a collector of its own, appending to `file`.
    static HttpRoute MakeRoute(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

}  // namespace platform
