#pragma once

#include "core/engine.h"
#include "core/material.h"

#include <filesystem>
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
    // Where the ground textures are read from (assets/textures); without it materials are
    // plain colours. Set before the first Get.
    static void SetTextureFolder(std::filesystem::path folder);
    // Reads the ground textures (scene preparation calls it, so Get finds them read).
    static void LoadTextures(const std::filesystem::path& folder);
    // Materials drawn with this shader take their texture coordinates from the world's x and
    // z, one repeat every 1 / scale metres, so a texture keeps its size on any road or field.
    static constexpr std::string_view kWorldTiledShader = "WorldTiled";
    static std::shared_ptr<engine::Material> Sky() { return Get(kSky); }

    static constexpr std::string_view kWater = "Water";
    static constexpr std::string_view kSky = "Sky";

private:
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials_;
    std::filesystem::path textureFolder_;
};

}  // namespace game
