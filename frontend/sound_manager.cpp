/*
 * Plays effects through one audio source and sets the music volume on another. Both are fetched
 * through Source, so a source the scene left unset is logged and the request dropped. The static
 * calls go through PlayShared, which finds the live manager, so callers need no reference to one.
 */
#include "frontend/sound_manager.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"

#include <algorithm>
#include <string>

namespace game {

void SoundManager::Awake() { ClaimWholeRunInstance(); }

engine::AudioSource* SoundManager::Source(const engine::Ref<engine::AudioSource>& source, const char* which) const {
    if (!source) engine::Logger::Error(std::string("SoundManager '") + gameObject()->name() + "' has no " + which);
    return source.get();
}

void SoundManager::PlayOneShotClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* source = Source(soundsAudioSource, "soundsAudioSource")) source->PlayOneShot(clip);
}

void SoundManager::StopOneShotClip() {
    if (auto* source = Source(soundsAudioSource, "soundsAudioSource")) source->Stop();
}

void SoundManager::SetSoundFx(float volume) {
    if (auto* source = Source(soundsAudioSource, "soundsAudioSource")) source->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SoundManager::SetMusicFx(float volume) {
    if (auto* source = Source(bgAudioSource, "bgAudioSource")) source->volume = std::clamp(volume, 0.0f, 1.0f);
}

// The clip comes as a pointer to member, so a caller can name it without having a manager. It is
// resolved against the instance only after the null test; the text serves the warning alone.
void SoundManager::PlayShared(std::shared_ptr<engine::AudioClip> SoundManager::*clip, const char* which) {
    if (!instance) {
        engine::Logger::Warning(std::string("No SoundManager to play the ") + which);
        return;
    }
    instance->PlayOneShotClip(instance.get()->*clip);
}

void SoundManager::PlayButtonClick() { PlayShared(&SoundManager::buttonClickClip, "button click"); }
void SoundManager::PlayPurchase() { PlayShared(&SoundManager::purchaseClip, "purchase sound"); }

}  // namespace game
