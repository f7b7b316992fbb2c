#include "gameplay/dusk_lighting.h"

#include "core/scene/component_registry.h"
#include "core/scene/game_object.h"
#include "core/graphics/light.h"
#include "core/graphics/material.h"
#include "core/math/quaternion.h"
#include "core/graphics/render_settings.h"

namespace game {

namespace {

engine::Color Scaled(engine::Color colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// Half way between the two, for what the evening only tints.
engine::Color Towards(engine::Color from, engine::Color to) {
    return {(from.r + to.r) / 2, (from.g + to.g) / 2, (from.b + to.b) / 2, from.a};
}

}  // namespace

void DuskLighting::Apply(const std::shared_ptr<engine::Material>& sky) {
    engine::ComponentRegistry<engine::Light>::ForEachInHierarchy([](engine::Light* light) {
        if (light->type != engine::LightType::Directional) return;
        // Keep the sun's compass heading, lower it to the horizon: it shines along its forward axis.
        const float heading = light->transform()->eulerAngles().y;
        light->transform()->SetRotation(engine::Quaternion::Euler(kSunElevation, heading, 0));
        light->color = kSunColour;
        light->intensity *= kSunDimming;
    });
    engine::RenderSettings::SetAmbientLight(Scaled(Towards(engine::RenderSettings::ambientLight(), kSkyColour), kAmbientDimming));
    engine::RenderSettings::SetFogColor(Scaled(Towards(engine::RenderSettings::fogColor(), kSkyColour), 0.8f));
    if (sky) sky->color = kSkyColour;
}

}  // namespace game
