#pragma once

#include "app/autopilot_hands.h"
#include "core/math/vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Drives a level's vehicle the way a player does: with the pedals and steering (the
// on-screen buttons, or the keys with KeyboardHands), along a route of points, slowing for sharp corners and for the end of
// the route. When the vehicle stands still against something it backs out with the wheels
// turned the other way and tries again. Also presses the scene's buttons and writes the
// transcript, each line stamped with the game time.
class AutopilotDriver {
public:
    using Transcript = std::function<void(const std::string& line)>;

    struct Speeds {
        float top;      // m/s on a straight
        float turn;     // m/s through a sharp corner
        float arrival;  // m/s where the route ends
    };

    AutopilotDriver(Transcript transcript, Speeds speeds);

    void Say(const std::string& what) const;
    // From now on acts by `hands`; by default it presses the on-screen buttons.
    void ActBy(std::unique_ptr<AutopilotHands> hands);
    // Presses the button on the object of that name; false while it is not there, something
    // lies over it or the press is still on its way (the keyboard needs a few frames).
    bool Press(std::string_view buttonObject);

    // Follows the navigation route to `target`, planned again every half second, and then the
    // points of `then` in a straight line. `reach` is how far before the route's end the
    // vehicle's origin has arrived.
    void DriveTo(engine::GameObject& vehicle, engine::Vector3 target, const std::vector<engine::Vector3>& then, float reach);
    // Follows a route that is not planned again.
    void DriveAlong(engine::GameObject& vehicle, const std::vector<engine::Vector3>& route, float reach);
    // Backs along the straight line from `from` to `to` in reverse gear at walking pace,
    // steering the tail onto the line.
    void ReverseAlong(engine::GameObject& vehicle, engine::Vector3 from, engine::Vector3 to);
    // All pedals and steering let go.
    void Release();
    // The brake held, nothing else.
    void Brake();

private:
    void Follow(engine::GameObject& vehicle, const std::vector<engine::Vector3>& route, float reach);
    void Steer(float steer, float throttle, float brake);
    // Degrees the steered wheels should stand at to reach `aim`; positive turns right.
    static float WheelAngleFor(engine::GameObject& vehicle, engine::Vector3 aim);
    bool Stuck(engine::GameObject& vehicle, float speed, bool pushing);

    Transcript transcript_;
    Speeds speeds_;
    // The route planned to the current target.
    std::vector<engine::Vector3> planned_;
    engine::Vector3 plannedTarget_;
    float plannedAt_ = -1000;
    // Backing out when the vehicle is stuck against something.
    float slowSince_ = -1;
    float reverseUntil_ = -1;
    float reverseSteer_ = 0;
    std::unique_ptr<AutopilotHands> hands_;
};

}  // namespace game
