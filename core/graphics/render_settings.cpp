/*
 * Keeps the sky, ambient light and fog in one record owned by the running engine, which the static
 * calls read and write. Whichever call comes first, a getter included, creates the record with its
 * defaults. The setters store what they are given, except that the fog density is checked first.
 */
#include "core/graphics/render_settings.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <string>

namespace engine {

namespace {

struct RenderState : EngineSystem {
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    std::shared_ptr<Material> skybox;
    Color ambient{0.21f, 0.23f, 0.26f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
};

RenderState& State() { return Engine::Current().GetOrAddSystem<RenderState>(); }

}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() { return State().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { State().skybox = std::move(material); }
Color RenderSettings::ambientLight() { return State().ambient; }
void RenderSettings::SetAmbientLight(Color color) { State().ambient = color; }
bool RenderSettings::fog() { return State().fog; }
void RenderSettings::SetFog(bool on) { State().fog = on; }
Color RenderSettings::fogColor() { return State().fogColor; }
void RenderSettings::SetFogColor(Color color) { State().fogColor = color; }
FogMode RenderSettings::fogMode() { return State().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { State().fogMode = mode; }
float RenderSettings::fogDensity() { return State().fogDensity; }

void RenderSettings::SetFogDensity(float density) {
    // Negated so that NaN is refused as well: NaN >= 0 is false, while a plain density < 0 would
    // let it through. A refused value leaves the old density standing.
    if (!(density >= 0)) {
        Logger::Error("Fog density must not be negative, got " + std::to_string(density));
        return;
    }
    State().fogDensity = density;
}

}  // namespace engine
