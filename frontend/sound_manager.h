#pragma once

#include "core/audio_clip.h"
#include "core/audio_source.h"
#include "core/behaviour.h"
#include "core/ref.h"

#include <memory>

namespace game {

// The sound hub every screen and level plays through: background music on one source, all
// one-shot effects on the other. One lives for the whole run; a later copy removes its object.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> bgAudioSource;
    engine::Ref<engine::AudioSource> soundsAudioSource;

    std::shared_ptr<engine::AudioClip> buttonClickClip;
    std::shared_ptr<engine::AudioClip> purchaseClip;
    std::shared_ptr<engine::AudioClip> levelCompleteClip;
    std::shared_ptr<engine::AudioClip> coinsCounting;
    std::shared_ptr<engine::AudioClip> journeystart;
    std::shared_ptr<engine::AudioClip> reached;
    std::shared_ptr<engine::AudioClip> waterSplash;
    std::shared_ptr<engine::AudioClip> beepClip;
    std::shared_ptr<engine::AudioClip> hitClip;
    std::shared_ptr<engine::AudioClip> turnleft;
    std::shared_ptr<engine::AudioClip> turnright;
    std::shared_ptr<engine::AudioClip> stayforward;

    void Awake() override;

    void PlayOneShotClip(const std::shared_ptr<engine::AudioClip>& clip);
    // Stops the effects source, one-shots included; the music plays on.
    void StopOneShotClip();
    // Volumes are clamped to 0..1.
    void SetSoundFx(float volume);
    void SetMusicFx(float volume);

private:
    // Logs and answers null when the scene left the source unset.
    engine::AudioSource* Source(const engine::Ref<engine::AudioSource>& source, const char* which) const;
};

}  // namespace game
