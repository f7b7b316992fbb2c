/*
 * Keeps a queue of text lines in a file and changes it by appending, or by reading it whole and
 * writing back what stays; no lines are held in memory between calls. Front, RemoveFront and
 * MoveAside count lines through the same CompleteLines, so positions from one hold for the others
 * while the front is unchanged. There is no lock, so calls that write must not overlap: a line
 * added between RemoveFront's read and its Replace would be lost.
 */
#include "platform/analytics/analytics_queue.h"

#include "core/storage/durable_file.h"

#include <algorithm>
#include <cstdint>

namespace platform {

std::vector<std::string> AnalyticsQueue::CompleteLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        // Empty lines are dropped and take up no position; text after the last newline never
        // reaches the list.
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool AnalyticsQueue::Add(const std::string& line) {
    // A line cut short by an earlier kill is closed first, so this one stays whole.
    const auto text = engine::DurableFile::Read(file_);
    const bool cutShort = text && !text->empty() && text->back() != '\n';
    return engine::DurableFile::Append(file_, (cutShort ? "\n" : "") + line + "\n");
}

std::vector<std::string> AnalyticsQueue::Front(size_t count) const {
    const auto text = engine::DurableFile::Read(file_);
    if (!text) return {};
    std::vector<std::string> lines = CompleteLines(*text);
    if (lines.size() > count) lines.resize(count);
    return lines;
}

bool AnalyticsQueue::RemoveFront(size_t count) {
    const auto text = engine::DurableFile::Read(file_);
    if (!text) return false;
    const std::vector<std::string> lines = CompleteLines(*text);
    std::string rest;
    // A count past the end leaves rest empty and so empties the file.
    for (size_t i = count; i < lines.size(); ++i) rest += lines[i] + "\n";
    return engine::DurableFile::Replace(file_, rest);
}

bool AnalyticsQueue::MoveAside(const std::vector<size_t>& positions) {
    const auto text = engine::DurableFile::Read(file_);
    if (!text) return false;
    const std::vector<std::string> lines = CompleteLines(*text);
    std::string rejected, rest;
    for (size_t i = 0; i < lines.size(); ++i)
        (std::find(positions.begin(), positions.end(), i) != positions.end() ? rejected : rest) += lines[i] + "\n";
    // Aside first: a kill in between leaves a line in both files, never in neither.
    return engine::DurableFile::Append(rejectedFile(), rejected) && engine::DurableFile::Replace(file_, rest);
}

}  // namespace platform
