#pragma once

#include "core/audio/audio_clip.h"
#include "core/scene/behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Plays clips from a game object. Play() runs the main clip (looping if asked);
// PlayOneShot() layers extra sounds that always play to their end. Every start is
// written to the AudioLog. A disabled source stops and cannot play.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    bool mute = false;

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void Stop();  // the main clip and the one-shots
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return static_cast<float>(time_); }  // position in the main clip
    size_t activeOneShots() const { return oneShots_.size(); }

    // A one-shot still sounding; `serial` tells two plays of the same clip apart.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        double secondsLeft = 0;
        uint64_t serial = 0;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // Raised by every Play, so a sound device can tell a restart from the same play going on.
    uint64_t playSerial() const { return playSerial_; }
    uint64_t stopSerial() const { return stopSerial_; }  // raised by every Stop
    // Source volume and mute, without the master volume.
    float effectiveVolume(float scale = 1) const;

    void OnEnable() override;
    void OnDisable() override;

    // Moves playback on by `seconds` of frame time; called by the AudioSystem.
    void Advance(float seconds);

private:
    bool CanPlay(const AudioClip* what, const char* call) const;
    void Log(const AudioClip& what, float scale, bool oneShot) const;
    void UpdateTracking();

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::vector<OneShot> oneShots_;
    uint64_t playSerial_ = 0;
    uint64_t stopSerial_ = 0;
    uint64_t oneShotSerial_ = 0;
};

}  // namespace engine
