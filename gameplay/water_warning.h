#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

#include <vector>

namespace engine {
class GameObject;
struct Vector3;
}  // namespace engine

namespace game {

// Warns the driver before the bus reaches water: shows `banner` while the point the bus
// reaches in kLookAheadSeconds at its speed (its nose, at a crawl) lies within kMargin
// metres of a volume tagged Water, and for kHoldSeconds after, so it does not flicker.
// Lives on the mission level's controller object; the water comes with the environment,
// which arrives later, so it looks for the volumes until it has found them.
class WaterWarning : public engine::Behaviour {
public:
    static constexpr float kLookAheadSeconds = 2.0f;
    static constexpr float kNoseMetres = 6.0f;     // ahead of the centre: a bus's nose and a little more
    static constexpr float kMargin = 3.0f;
    static constexpr float kMinimumSpeed = 1.0f;   // metres per second; standing still warns of nothing
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kSearchSeconds = 1.0f;  // between looks for the water while there is none

    engine::Ref<engine::GameObject> banner;

    void Update() override;
    bool warning() const { return warning_; }

    // Metres from `point` to the nearest of `waters` on the ground plane (0 inside one);
    // far more than any level is wide when there is none.
    static float DistanceToWater(const engine::Vector3& point, const std::vector<engine::Ref<engine::GameObject>>& waters);

private:
    void FindWater();
    bool HeadingForWater() const;

    std::vector<engine::Ref<engine::GameObject>> waters_;
    double lookedAt_ = -1e9;  // game time of the last search
    double warnedAt_ = -1e9;  // game time the bus last headed for water
    bool warning_ = false;
};

}  // namespace game
