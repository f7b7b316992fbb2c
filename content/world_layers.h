#pragma once

#include <cstdint>

namespace game {

// Physics layers of the level objects. Trigger volumes sit on IgnoreRaycast so wheel and
// camera rays pass through them; drivable surfaces are on their own layers so the vehicle
// can cast its wheels against kDrivableMask.
struct WorldLayers {
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int Road = 8;
    static constexpr int Terrain = 9;
    static constexpr int Props = 10;
    static constexpr int Pedestrians = 11;

    static constexpr uint32_t kDrivableMask = (1u << Road) | (1u << Terrain);
};

}  // namespace game
