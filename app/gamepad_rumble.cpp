/*
 * Turns a haptic kind into one rumble of fixed length and strength, sent to each open game
 * controller.
 */
#include "app/gamepad_rumble.h"

#include "core/system/logger.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace game {

namespace {
// Clamped first, because converting an out-of-range float to an integer is undefined; 0.5 gives
// 32767.
uint16_t Strength(float share) { return static_cast<uint16_t>(std::clamp(share, 0.0f, 1.0f) * 0xFFFF); }
}  // namespace

void GamepadRumble::Play(platform::HapticKind kind) {
    const Rumble rumble = RumbleFor(kind);
    // SDL counts in milliseconds: 0.25 s becomes 250.
    const auto milliseconds = static_cast<uint32_t>(rumble.seconds * 1000.0f);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        // The controller is already open for input; this only borrows a handle to it.
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        // Null when nothing has opened this controller.
        if (!controller) continue;
        if (SDL_GameControllerRumble(controller, Strength(rumble.lowFrequency), Strength(rumble.highFrequency),
                                     milliseconds) != 0)
            engine::Logger::Warning(std::string("Gamepad rumble failed: ") + SDL_GetError());
    }
}

}  // namespace game
