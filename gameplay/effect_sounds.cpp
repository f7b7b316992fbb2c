/*
 * Looks the chosen clip up in the live SoundManager through a member pointer, so callers need not
 * hold the manager themselves.
 */
#include "gameplay/effect_sounds.h"

#include "core/system/logger.h"

#include <string>

namespace game {

void EffectSounds::PlayOnce(Clip clip, std::string_view what) {
    SoundManager* sounds = SoundManager::instance.get();
    if (!sounds) {
        engine::Logger::Warning("EffectSounds: no sound manager to play " + std::string(what));
        return;
    }
    sounds->PlayOneShotClip(sounds->*clip);
}

}  // namespace game
