#pragma once

#include "core/audio/audio_clip.h"
#include "core/audio/audio_source.h"
#include "core/scene/behaviour.h"
#include "core/scene/first_instance_wins.h"
#include "core/scene/ref.h"

#include <memory>

namespace game {

// The sound hub every screen and level plays through: background music on one source, all
// one-shot effects on the other. One lives for the whole run; a later copy removes its object.
class SoundManager : public engine::Behaviour, public engine::FirstInstanceWins<SoundManager> {
public:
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

    // The screens' shorthand: the shared clip once on the live manager's effects source.
    // Without a live manager the sound is skipped and logged.
    static void PlayButtonClick();
    static void PlayPurchase();

private:
    static void PlayShared(std::shared_ptr<engine::AudioClip> SoundManager::*clip, const char* which);
    // Logs and answers null when the scene left the source unset.
    engine::AudioSource* Source(const engine::Ref<engine::AudioSource>& source, const char* which) const;
};

}  // namespace game
