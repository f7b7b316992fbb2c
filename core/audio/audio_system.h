#pragma once

#include "core/audio/audio_clip.h"
#include "core/audio/audio_log.h"
#include "core/scene/engine.h"
#include "core/scene/ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

// The engine's sound service: clips by name, the listener's master settings, the log of
// what played, and the clock of every playing source. Playback runs on frame time
// without the time scale, as a sound device does; AudioListener::pause holds it.
class AudioSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kSoundClock;
    static AudioSystem& Current();  // of the running engine, created on first use

    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& clips() { return clips_; }
    AudioLog& log() { return log_; }
    float masterVolume = 1;
    bool paused = false;

    void StartTracking(AudioSource* source);
    void StopTracking(AudioSource* source);
    size_t trackedCount() const { return playing_.size(); }
    // Sources with a main clip or one-shots sounding (the sound device mixes these).
    std::vector<AudioSource*> trackedSources() const;

    void BeforeFrame() override;

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    AudioLog log_;
    std::vector<Ref<AudioSource>> playing_;
};

}  // namespace engine
