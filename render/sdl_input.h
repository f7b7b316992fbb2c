#pragma once

#include "core/input/key_code.h"
#include "core/math/vector2.h"

#include <SDL.h>

#include <map>

namespace engine {
class InputState;
}

namespace render {

// Turns SDL's keyboard, mouse, finger and game controller events into the engine's
// InputState. Positions are flipped to the engine's bottom-left origin; fingers get small
// ids in the order they touch; mouse events SDL makes up from touches are skipped, as the
// touches themselves arrive.
class SdlInput {
public:
    explicit SdlInput(engine::InputState& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Handle(const SDL_Event& event, int screenWidth, int screenHeight);

    static engine::KeyCode KeyOf(SDL_Scancode scancode);  // KeyCode::None for keys the game ignores

private:
    int FingerId(SDL_FingerID finger, bool create);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);

    engine::InputState& input_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    engine::Vector2 stick_[2];  // SDL reports each axis on its own
};

}  // namespace render
