#pragma once

#include "core/scene/engine.h"
#include "core/graphics/material.h"
#include "core/assets/model.h"

#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

// The shared materials of level objects, one per name for the running engine, so the level
// controller can reach the water material (to scroll "_MainTex") and the sky before the
// environment scene is built. Main thread only.
class WorldMaterials : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kService;
    // Known names get their look ("Road", "Terrain", "Water", "Sky", "Zone", "Marker",
    // "Figure", "Coin", "Prop/...", "Barrier", "Bay", "Parked", "Guidance", "Beacon", "BeaconRing"); any other name gets a plain white material.
    static std::shared_ptr<engine::Material> Get(std::string_view name);
    static std::shared_ptr<engine::Material> Water() { return Get(kWater); }
    // The assets folder, whose textures/ and models/ the world is drawn with; without it
    // materials are plain colours and figures capsules. Set before the first Get.
    static void SetAssetsFolder(std::filesystem::path folder);
    // Reads the ground textures and the world's models (scene preparation calls it, so
    // building finds them read).
    static void LoadAssets(const std::filesystem::path& assetsFolder);
    // A model of assets/models/ by name ("figure"); null without an assets folder or when
    // the file does not load (logged once).
    static std::shared_ptr<const engine::Model> ModelNamed(std::string_view name);
    // The same material with another colour, one per colour, shared (clothes of figures).
    static std::shared_ptr<engine::Material> Recoloured(const std::shared_ptr<engine::Material>& material, engine::Color color);
    // Materials drawn with this shader take their texture coordinates from the world's x and
    // z, one repeat every 1 / scale metres, so a texture keeps its size on any road or field.
    static constexpr std::string_view kWorldTiledShader = "WorldTiled";
    // ... and this one as well, its surface moving in waves.
    static constexpr std::string_view kWaterShader = "Water";
    static std::shared_ptr<engine::Material> Sky() { return Get(kSky); }

    static constexpr std::string_view kWater = "Water";
    static constexpr std::string_view kSky = "Sky";

private:
    // A palette chosen since the signal materials were made recolours them.
    void FollowPalette();

    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials_;
    std::filesystem::path assetsFolder_;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> recoloured_;
    uint32_t paletteVersion_ = 0;
};

}  // namespace game
