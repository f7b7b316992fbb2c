#pragma once

#include "app/level_autopilot.h"
#include "content/parking_layout_builder.h"
#include "core/math/vector3.h"

#include <string>

namespace engine {
class Engine;
}

namespace game {

// Plays a parking level of the "GamePlayParking_Mode" scene: presses start, follows the
// navigation route to a point lined up with the parking spot, drives straight in until the
// spot's finish volume is reached and brakes. A vehicle that starts on the spot's line with
// its back to it reverses straight in instead. Barrier hits are reported as they happen.
//
//     ParkingAutopilot pilot(engine, print);
//     LevelRunResult run = pilot.Run(1);        // stores parking level 1, loads the scene, plays it
//     LevelRunResult next = pilot.PlayLoaded(); // plays whatever parking level comes up next
class ParkingAutopilot : public LevelAutopilot {
public:
    // Metres of straight line before the spot's entrance the vehicle turns onto.
    static constexpr float kRunUp = ParkingLayoutBuilder::kRunUp;
    // The line's first point is left to the plain route until the vehicle is this close: a
    // turn onto the line begins about a turning circle's radius before it.
    static constexpr float kTurnIn = 8.5f;

    ParkingAutopilot(engine::Engine& engine, Transcript transcript);

protected:
    LevelController* Level() const override;
    const std::string& SceneName() const override;
    const char* LevelKey() const override;
    void Begin(LevelController& level) override;
    void Decide(LevelController& level) override;

private:
    enum class Phase { Briefing, ToLineUp, IntoSpot, BackIntoSpot, Over };

    bool LinedUp(const engine::Vector3& at) const;

    Phase phase_ = Phase::Briefing;
    int hits_ = 0;
    engine::Vector3 axis_;      // the way a parked vehicle faces, flat
    engine::Vector3 runUp_;     // where the straight line in starts
    engine::Vector3 entrance_;  // the middle of the spot's open end
    engine::Vector3 finish_;    // the finish volume's centre
    float reach_ = 0;           // from the vehicle's origin to its nose
    bool backIn_ = false;       // the vehicle starts with its back to the spot: it reverses in
    engine::Vector3 start_;     // where it started
};

}  // namespace game
