#include "frontend/sound_manager.h"

#include "core/engine.h"
#include "core/game_object.h"
#include "core/logger.h"

#include <algorithm>
#include <string>

namespace game {

void SoundManager::Awake() {
    if (!instance) {
        instance = this;
        // Only a root object can outlive its scene.
        transform()->SetParent(nullptr);
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::Object::Destroy(gameObject());
    }
}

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

}  // namespace game
