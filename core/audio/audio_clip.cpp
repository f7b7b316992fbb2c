/*
 * Checks clips and files them by name in the current AudioSystem's registry, which the lookups
 * then search.
 */
#include "core/audio/audio_clip.h"

#include "core/audio/audio_system.h"
#include "core/system/logger.h"

namespace engine {

bool AudioClip::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip || clip->name.empty()) {
        Logger::Error("AudioClip::Register needs a clip with a name");
        return false;
    }
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(clip->length >= 0)) {
        Logger::Error("Audio clip '" + clip->name + "' has a negative length");
        return false;
    }
    auto& clips = AudioSystem::Current().clips();
    // Copied first because the next line moves from clip. Holders of a replaced clip keep the old
    // one.
    std::string name = clip->name;
    clips[name] = std::move(clip);
    return true;
}

bool AudioClip::IsLoaded(std::string_view name) {
    auto& clips = AudioSystem::Current().clips();
    return clips.find(name) != clips.end();
}

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view name) {
    auto& clips = AudioSystem::Current().clips();
    auto it = clips.find(name);
    if (it == clips.end()) {
        Logger::Warning("Audio clip '" + std::string(name) + "' is not loaded");
        return nullptr;
    }
    return it->second;
}

}  // namespace engine
