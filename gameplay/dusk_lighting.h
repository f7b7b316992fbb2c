#pragma once

#include "core/math/color.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

// A level played at dusk: the world's sun sinks to a few degrees above the horizon and
// turns orange and dim, the ambient light, the fog and the sky darken towards evening. The
// renderer sees a low sun and switches the vehicles' head lamps on.
class DuskLighting {
public:
    static constexpr float kSunElevation = 8;  // degrees above the horizon
    static constexpr engine::Color kSunColour{1.0f, 0.62f, 0.36f, 1};
    static constexpr float kSunDimming = 0.6f;
    static constexpr engine::Color kSkyColour{0.78f, 0.46f, 0.36f, 1};
    static constexpr float kAmbientDimming = 0.5f;

    // To the loaded world's directional lights and atmosphere, and the sky material in use.
    static void Apply(const std::shared_ptr<engine::Material>& sky);
};

}  // namespace game
