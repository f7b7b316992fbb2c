#include "gameplay/effect_sounds.h"

#include "core/logger.h"

#include <string>

namespace game {

void EffectSounds::PlayOnce(std::string_view fieldName) {
    EffectSounds* sounds = instance.get();
    if (!sounds) {
        engine::Logger::Warning("EffectSounds: no sound manager to play " + std::string(fieldName));
        return;
    }
    auto clip = sounds->EffectClip(fieldName);
    if (!clip) {
        engine::Logger::Warning("EffectSounds: no clip set for " + std::string(fieldName));
        return;
    }
    sounds->PlayOneShotClip(clip);
}

}  // namespace game
