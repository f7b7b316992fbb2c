#pragma once

#include "app/level_autopilot.h"

#include <string>

namespace engine {
class Engine;
}

namespace game {

// Plays a mission level of the "GamePlay" scene: the start button once the environment is
// in, the navigation route to the pick-up zone, the door button after the hold, and the
// route to the drop-off zone once the passengers are seated.
//
//     MissionAutopilot pilot(engine, print);
//     LevelRunResult run = pilot.Run(2);        // stores level 2, loads "GamePlay", plays it
//     LevelRunResult next = pilot.PlayLoaded(); // plays whatever mission level comes up next
class MissionAutopilot : public LevelAutopilot {
public:
    MissionAutopilot(engine::Engine& engine, Transcript transcript);

protected:
    LevelController* Level() const override;
    const std::string& SceneName() const override;
    const char* LevelKey() const override;
    void Begin(LevelController& level) override;
    void Decide(LevelController& level) override;

private:
    enum class Phase { Briefing, ToPickUp, PickUpHold, Boarding, ToDropOff, Unloading, Result };

    Phase phase_ = Phase::Briefing;
};

}  // namespace game
