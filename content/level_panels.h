#pragma once

#include "content/ui_parts.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LevelController;

// What the interface of both level scenes is made of, wired to the level controller: the
// driving panel's time, coins, pause, reset and view buttons, pedals and speed and gear
// read-out, the briefing with its start button, the pause, success and failure overlays,
// the failure banner and the loading screen. Each scene builder adds what only its mode has.
class LevelPanels {
public:
    // Names of the buttons (the objects carrying them).
    static constexpr const char* kStartButton = "StartButton";
    static constexpr const char* kPauseButton = "PauseButton";
    static constexpr const char* kResetButton = "ResetButton";
    static constexpr const char* kViewButton = "ViewButton";
    static constexpr const char* kResumeButton = "ResumeButton";
    static constexpr const char* kHomeButton = "HomeButton";
    static constexpr const char* kRestartButton = "RestartButton";
    static constexpr const char* kNextButton = "NextButton";
    static constexpr const char* kTripleRewardButton = "TripleRewardButton";
    static constexpr const char* kSkipLevelButton = "SkipLevelButton";
    static constexpr const char* kStarReason = "StarReason";  // followed by 1, 2, 3
    static constexpr const char* kWatchReplayButton = "WatchReplayButton";

    static constexpr float kSceneLoadSeconds = 3;  // the loading screen's minimum display time

    struct Titles {
        const char* complete;  // heading of the success overlay
        const char* failed;    // heading of the failure overlay
    };
    struct Screen {
        engine::Transform* canvas;
        engine::Transform* driving;  // the driving panel, for the mode's own labels and buttons
        engine::Button* next;        // the success overlay's next-level button
    };

    // The main camera (tagged "MainCamera", with the audio listener) carrying the follow
    // camera the level points at its vehicle.
    static engine::GameObject* MainCamera(LevelController& level);
    // A canvas with every panel but the loading screen.
    static Screen Build(LevelController& level, const Titles& titles);
    // Where the driving view's warnings show, from the screen's centre, and their size.
    static constexpr engine::Vector2 kWarningPosition{0, 150};
    static constexpr engine::Vector2 kWarningSize{560, 64};
    // A hidden warning over the driving view: bold lettering on a dark strip, centred at
    // `position` from the screen's centre.
    static engine::GameObject* Banner(engine::Transform* parent, std::string name, std::string text,
                                      engine::Vector2 position, engine::Vector2 size);
    // The loading screen the level leaves through; added last so it lies over the mode's
    // own overlays too.
    static void AddLoadingScreen(LevelController& level, engine::Transform* canvas);
};

}  // namespace game
