#pragma once

#include "content/environment_data.h"
#include "core/math/vector3.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

// Red and white warning posts along every stretch of shore a road passes near, so a driver
// sees where the water begins before the bus is in it. A post stands every kSpacing metres
// kOffset metres outside the water, wherever a road lies within kRoadReach metres, and
// never on a road (a bridge or a ford keeps its way clear) or in other water. Drawn only:
// they warn, the water rule still decides.
class WaterGuard {
public:
    static constexpr float kSpacing = 2.5f;
    static constexpr float kOffset = 1.0f;
    static constexpr float kRoadReach = 12.0f;
    static constexpr float kClearOfRoad = 0.8f;  // metres between a post and a road's edge, at least
    static constexpr float kHeight = 1.0f;
    static constexpr float kPieceSize = 40.0f;   // posts are made into one mesh per square this wide

    // Where the posts stand, on the ground.
    static std::vector<engine::Vector3> Posts(const EnvironmentData& data);
    // The posts as objects under `parent`, on the props' layer.
    static void Raise(engine::Transform* parent, const EnvironmentData& data);
};

}  // namespace game
