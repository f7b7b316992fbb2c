#pragma once

#include "core/engine.h"

namespace engine {

class Button;

// Return presses the button a player can press on screen when there is just that one (START
// on a briefing, the only choice of a message), so a keyboard alone gets past it. With
// several buttons to choose from the key does nothing. Presses go through the event system.
class SubmitKey : public EngineSystem {
public:
    SubmitKey();
    void BeforeFrame() override;

    // The one interactable button nothing covers at its centre; null when none or several.
    static Button* SoleButton();
};

}  // namespace engine
