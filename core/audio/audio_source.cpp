/*
 * Models playback as clocks and flags, without producing sound. Play and PlayOneShot check the
 * source, set its state and log the start; Advance then moves the clocks and ends what has run
 * out. Changes to what is sounding end in UpdateTracking, which keeps the source registered with
 * the AudioSystem only while needed.
 */
#include "core/audio/audio_source.h"

#include "core/audio/audio_system.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/flow/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioSource::CanPlay(const AudioClip* what, const char* call) const {
    std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    if (!what) {
        Logger::Warning(std::string("AudioSource.") + call + " on '" + owner + "' has no clip");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Logger::Warning(std::string("AudioSource.") + call + " on '" + owner + "': a disabled source cannot play");
        return false;
    }
    return true;
}

void AudioSource::Log(const AudioClip& what, float scale, bool oneShot) const {
    float effective = effectiveVolume(scale) * AudioSystem::Current().masterVolume;
    AudioLog::Current().Add({what.name, gameObject()->name(), effective, Time::timeAsDouble(), oneShot, !oneShot && loop});
}

float AudioSource::effectiveVolume(float scale) const {
    // Only volume is capped at 1: volume 0.5 with scale 3 gives 1.5.
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

void AudioSource::UpdateTracking() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    // A paused clip still counts as playing and stays tracked. Stopping looks up an existing
    // system only, so it never creates one.
    if (playing_ || !oneShots_.empty()) engine->GetOrAddSystem<AudioSystem>().StartTracking(this);
    else if (auto* system = engine->GetSystem<AudioSystem>()) system->StopTracking(this);
}

void AudioSource::Play() {
    if (!CanPlay(clip.get(), "Play")) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playSerial_;
    Log(*clip, 1, false);
    UpdateTracking();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay(oneShot.get(), "PlayOneShot")) return;
    // Length is in seconds at pitch 1; Advance scales the steps instead.
    oneShots_.push_back({oneShot, volumeScale, oneShot->length, ++oneShotSerial_});
    Log(*oneShot, volumeScale, true);
    UpdateTracking();
}

void AudioSource::Stop() {
    ++stopSerial_;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    UpdateTracking();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
    // A negative pitch also runs forward: 0.1 s at pitch -2 moves 0.2 s.
    double step = static_cast<double>(seconds) * std::fabs(pitch);
    if (playing_ && !paused_) {
        time_ += step;
        double length = clip ? clip->length : 0.0;
        // The small margin lets a sum of frame steps that rounds just under the length count as
        // the end. Without a clip the length is 0, so playback ends at once.
        if (time_ + 1e-9 >= length) {
            if (loop && length > 0) {
                // Keeps the overrun so loops do not drift: 2.3 s into a 2 s clip becomes 0.3 s.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    // Pause does not hold one-shots; they run down regardless.
    for (OneShot& shot : oneShots_) shot.secondsLeft -= step;
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.secondsLeft <= 1e-9; });
    // May call StopTracking while the AudioSystem is advancing this source, so its loop must
    // tolerate removal.
    UpdateTracking();
}

}  // namespace engine
