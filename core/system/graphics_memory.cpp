/*
 * Keeps the last reported graphics memory figure behind one mutex, and works out system memory
 * from the OS's page counts.
 */
#include "core/system/graphics_memory.h"

#include <mutex>

#include <unistd.h>

namespace engine {

namespace {

std::mutex& ReportMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<GraphicsMemory::Report>& Stored() {
    static std::optional<GraphicsMemory::Report> report;
    return report;
}

}  // namespace

void GraphicsMemory::SetReported(Report report) {
    std::lock_guard lock(ReportMutex());
    Stored() = std::move(report);
}

// Returns a copy made under the lock, so a later report cannot change it.
std::optional<GraphicsMemory::Report> GraphicsMemory::reported() {
    std::lock_guard lock(ReportMutex());
    return Stored();
}

void GraphicsMemory::Clear() {
    std::lock_guard lock(ReportMutex());
    Stored().reset();
}

int GraphicsMemory::SystemMemoryMegabytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, since a 32-bit long would overflow: 2097152 pages of 4096 bytes
    // give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace engine
