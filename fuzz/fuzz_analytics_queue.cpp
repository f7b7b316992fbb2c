// The analytics queue as any earlier run, a kill or a hand edit may leave it: read, its
// undeliverable lines moved aside as the sender does before a batch, and the report over the
// folder. The lines that stay are the deliverable ones in their order; those moved aside are
// the rest; the report counts them.
#include "fuzz_input.h"
#include "platform/analytics/analytics_queue.h"
#include "platform/analytics/analytics_report.h"
#include "platform/analytics/analytics_service.h"

#include "core/storage/durable_file.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const auto file = fuzz::AsFile(data, size, platform::AnalyticsService::kQueueFile);
    platform::AnalyticsQueue queue(file);
    std::filesystem::remove(queue.rejectedFile());
    const std::vector<std::string> lines = queue.Front(SIZE_MAX);
    std::vector<std::string> kept, aside;
    std::vector<size_t> positions;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (platform::AnalyticsService::Deliverable(lines[i])) {
            kept.push_back(lines[i]);
        } else {
            aside.push_back(lines[i]);
            positions.push_back(i);
        }
    }
    if (!queue.MoveAside(positions)) std::abort();
    if (queue.Front(SIZE_MAX) != kept) std::abort();
    const auto rejected = engine::DurableFile::Read(queue.rejectedFile());
    if (platform::AnalyticsQueue::CompleteLines(rejected.value_or("")) != aside) std::abort();
    const platform::AnalyticsReport report = platform::AnalyticsReport::FromDataDir(file.parent_path());
    if (report.rejected != static_cast<int>(aside.size()) || report.stillQueued > static_cast<int>(kept.size()))
        std::abort();
    (void)report.Text();
    return 0;
}
