#pragma once

#include "core/scene/behaviour.h"

namespace engine {

// Where the player hears from (usually on the main camera). Volume and pause apply to
// every sound of the running engine.
class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
