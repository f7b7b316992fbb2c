#pragma once

#include "core/audio_clip.h"
#include "core/behaviour.h"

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
    std::vector<double> oneShots_;  // seconds left of each
};

}  // namespace engine
