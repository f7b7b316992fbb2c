#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sound that started.
struct AudioLogEntry {
    std::string clip;
    std::string source;  // name of the source's game object
    float volume = 0;    // source volume x one-shot scale x master volume; 0 when muted
    double time = 0;     // game time when it started
    bool oneShot = false;
    bool loop = false;
};

// What played, in order, so headless runs and tests can check the game's sounds.
class AudioLog {
public:
    static AudioLog& Current();  // of the running engine

    void Add(AudioLogEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<AudioLogEntry>& entries() const { return entries_; }
    size_t Count(std::string_view clip) const;
    const AudioLogEntry* Last(std::string_view clip) const;  // null when it never played
    void Clear() { entries_.clear(); }

private:
    std::vector<AudioLogEntry> entries_;
};

}  // namespace engine
