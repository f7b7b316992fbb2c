/*
 * Sends log lines to one replaceable sink, and lets a LogCapture take that sink's place while it
 * lives. Write copies the sink under the lock and calls it after releasing the lock, so a sink may
 * itself log or swap sinks without deadlock. An empty sink drops the line.
 */
#include "core/system/logger.h"

#include "core/system/utf8.h"

#include <cstdio>

namespace engine {

std::mutex& Logger::Mutex() {
    static std::mutex mutex;
    return mutex;
}

Logger::Sink& Logger::CurrentSink() {
    static Sink sink = [](LogLevel level, std::string_view message) {
        // A string_view need not end in a null byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    };
    return sink;
}

const char* Logger::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Logger::Write(LogLevel level, std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(Mutex());
        sink = CurrentSink();
    }
    // Lines quote paths, keys and file contents: bytes that must not garble a terminal or a log file.
    if (sink) sink(level, PrintableBytes(message));
}

Logger::Sink Logger::SetSink(Sink sink) {
    std::lock_guard lock(Mutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink captures this object's address, so the object must stay where it is. Captured lines
    // do not reach the previous sink, and they are stored after PrintableBytes has handled them.
    previous_ = Logger::SetSink([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(message)});
    });
}

// Puts back the sink found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() { Logger::SetSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& line : lines_)
        if (line.level == level) ++count;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
