#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace game {

// The sound manager's effect side as gameplay uses it: clips set with the scene, found by
// their field names ("turnleft", "turnright", "stayforward", "beepClip", "hitClip"), played
// once on the effect source. The sound manager derives from this and sets `instance`.
class EffectSounds : public engine::Behaviour {
public:
    static inline engine::Ref<EffectSounds> instance;

    // Null when no clip of that name is set.
    virtual std::shared_ptr<engine::AudioClip> EffectClip(std::string_view fieldName) const = 0;
    virtual void PlayOneShotClip(const std::shared_ptr<engine::AudioClip>& clip) = 0;

    // Plays the named clip once on the shared instance; logs when either is missing.
    static void PlayOnce(std::string_view fieldName);
};

}  // namespace game
