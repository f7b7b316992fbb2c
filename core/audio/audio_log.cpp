/*
 * Answers questions about the current AudioSystem's log by scanning its entries.
 */
#include "core/audio/audio_log.h"

#include "core/audio/audio_system.h"

#include <algorithm>

namespace engine {

AudioLog& AudioLog::Current() { return AudioSystem::Current().log(); }

size_t AudioLog::Count(std::string_view clip) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [clip](const AudioLogEntry& e) { return e.clip == clip; }));
}

// Searches from the newest back. The pointer aims into the vector, so a later Add or Clear can
// invalidate it.
const AudioLogEntry* AudioLog::Last(std::string_view clip) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

}  // namespace engine
