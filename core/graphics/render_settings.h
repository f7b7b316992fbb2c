#pragma once

#include "core/math/color.h"
#include "core/graphics/material.h"

#include <memory>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look of the running engine: sky, ambient light and fog.
class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color color);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogDensity();
    static void SetFogDensity(float density);  // negative values are refused
};

}  // namespace engine
