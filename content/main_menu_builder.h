#pragma once

#include "content/game_scenes.h"

namespace engine {
class Engine;
}

namespace game {

class MainMenu;

// Builds "MainMenu": the menu controller with every panel (privacy policy, main panel, mode
// choice, garage over its showroom, the level grids of both modes, settings, quit, the
// reward screens, the rating prompt, the store), the backdrop and the loading screen that
// opens the chosen level. The button names are in the panel builders' headers.
class MainMenuBuilder {
public:
    static constexpr const char* kSceneName = "MainMenu";
    static constexpr float kLoadSeconds = 3;  // the loading screen's minimum display time

    // Registers "MainMenu" with the levels and vehicles of `content`.
    static void Register(engine::Engine& engine, const GameContent& content);
    static MainMenu* Build(const GameContent& content);
};

}  // namespace game
