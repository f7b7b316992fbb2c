#pragma once

#include "core/ref.h"
#include "core/vector3.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace platform {
class VehicleController;
class VehicleControls;
}

namespace game {

class GameManager;

// What one autopiloted mission run came to.
struct MissionRunResult {
    int level = 0;
    bool complete = false;
    std::string reason;  // why it failed; empty when complete
    int coinsBefore = 0;
    int coinsAfter = 0;
    double gameSeconds = 0;

    // One JSON object on one line.
    std::string Json() const;
};

// Plays one mission level of the "GamePlay" scene as a player would: it presses the scene's
// buttons through the event system and drives with the on-screen pedal and steering
// buttons, following the navigation path to the pick-up and drop-off zones. Each phase is
// reported to `transcript` as one line stamped with the game time. The engine must have
// the game's scenes registered; frames run at a fixed 60 Hz, as fast as they go.
class MissionAutopilot {
public:
    using Transcript = std::function<void(const std::string& line)>;

    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kLoadBoundSeconds = 60;     // real time for the level to load and place the vehicle
    static constexpr float kExtraBoundSeconds = 60;  // on top of the level's countdown

    MissionAutopilot(engine::Engine& engine, int level, Transcript transcript);
    MissionRunResult Run();

private:
    enum class Phase { Loading, Briefing, ToPickUp, PickUpHold, Boarding, ToDropOff, Unloading, Result };

    void Say(const std::string& what);
    bool Step();  // one frame and one decision; false when the run is over
    void Drive(const engine::Transform& target, bool finalZone);
    void Release();
    void Steer(float steer, float throttle, float brake);
    bool Stuck(float speed, bool pushing);
    std::optional<std::string> Failure() const;
    platform::VehicleControls* Controls();

    engine::Engine& engine_;
    int level_;
    Transcript transcript_;
    Phase phase_ = Phase::Loading;
    MissionRunResult result_;
    std::chrono::steady_clock::time_point loadDeadline_;
    float bound_ = 0;  // game clock at which the run is given up
    float resultShownAt_ = -1;

    // The route planned to the current target.
    std::vector<engine::Vector3> corners_;
    float plannedAt_ = -1000;
    // Backing out when the vehicle is stuck against something.
    float slowSince_ = -1;
    float reverseUntil_ = -1;
    float reverseSteer_ = 0;
    // The scene's on-screen controls, looked up once they exist.
    engine::Ref<platform::VehicleControls> controls_;
};

}  // namespace game
