/*
 * Forwards to the current AudioSystem, so every listener shares one volume and one pause flag.
 */
#include "core/audio/audio_listener.h"

#include "core/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioListener::volume() { return AudioSystem::Current().masterVolume; }
void AudioListener::SetVolume(float volume) {
    // clamp would pass NaN through, so NaN becomes silence.
    AudioSystem::Current().masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::pause() { return AudioSystem::Current().paused; }
void AudioListener::SetPause(bool paused) { AudioSystem::Current().paused = paused; }

}  // namespace engine
