#pragma once

#include "frontend/sound_manager.h"

#include <memory>
#include <string_view>

namespace game {

// Gameplay's way to the sound manager's effects: one of its clips, played once on the
// effect source of the live instance.
class EffectSounds {
public:
    using Clip = std::shared_ptr<engine::AudioClip> SoundManager::*;

    // Logs, naming `what`, when there is no sound manager.
    static void PlayOnce(Clip clip, std::string_view what);
};

}  // namespace game
