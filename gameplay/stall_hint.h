#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelController;

// Tells a driver who holds the throttle while the vehicle will not move (its nose against a
// post, a wall or a bank) what to do: after kStallSeconds below kStallKmh with the throttle
// down, `banner` ("Reverse, then drive on") shows until the vehicle moves or the throttle is
// let go. A vehicle held still on purpose (a parking hold makes it kinematic) is not stalled.
class StallHint : public engine::Behaviour {
public:
    static constexpr float kStallSeconds = 3.0f;
    static constexpr float kStallKmh = 1.0f;
    static inline const char* const kText = "REVERSE, THEN DRIVE ON";

    engine::Ref<LevelController> level;
    engine::Ref<engine::GameObject> banner;

    void Update() override;
    bool shown() const { return shown_; }

private:
    bool Stalled() const;

    float stalledFor_ = 0;
    bool shown_ = false;
};

}  // namespace game
