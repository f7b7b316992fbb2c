#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The analytics events not yet delivered: one JSON object a line in a file of the data
// folder. An event is on the disk once Add returns, so it outlives a crash or a kill; a line
// cut short by a kill mid-write is skipped when read.
class AnalyticsQueue {
public:
    explicit AnalyticsQueue(std::filesystem::path file) : file_(std::move(file)) {}

    bool Add(const std::string& line);
    // Up to `count` whole lines from the front.
    std::vector<std::string> Front(size_t count) const;
    // Removes the first `count` lines (those Front gave); what was added since stays.
    bool RemoveFront(size_t count);
    size_t size() const { return Front(SIZE_MAX).size(); }
    // Moves the lines at `positions` (counted as Front counts) into rejectedFile(), never to
    // be sent again; the others keep their order. False when the files could not be written.
    bool MoveAside(const std::vector<size_t>& positions);
    const std::filesystem::path& file() const { return file_; }
    // "<queue file>.rejected": the lines no collector will ever take.
    std::filesystem::path rejectedFile() const { return file_.string() + ".rejected"; }

    // The complete lines of a JSON-lines text; an unfinished last line is left out.
    static std::vector<std::string> CompleteLines(const std::string& text);

private:
    std::filesystem::path file_;
};

}  // namespace platform
