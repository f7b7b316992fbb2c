/*
 * Hands out the world's materials by name and keeps them, so users of one name share one object.
 * Get builds a material on first request from a table of looks, taking signal colours from the
 * player's palette and ground textures from the assets folder. On each call it first lets
 * FollowPalette bring the kept signal materials up to date. Recoloured keeps a second store of
 * copies that differ in colour. The assets folder has to be set before the first Get of a textured
 * material, since a kept material is not built again.
 */
#include "content/world_materials.h"

#include "core/assets/model_library.h"
#include "core/assets/texture_library.h"
#include "core/graphics/signal_palette.h"

#include <cstdio>
#include <optional>

namespace game {

namespace {

// What Get copies into a new material. The texture is loaded only if kTilings lists it too;
// otherwise the look is drawn in its plain colour.
struct Look {
    std::string_view name;
    engine::Color color;
    std::string_view texture;
    bool transparent;
    std::string_view shader;
};

// The ground textures and the metres one repeat of each covers.
struct Tiling {
    std::string_view texture;
    float metres;
};
// Get turns the metres into a texture scale of 1 / metres, so grass repeats once in 9 m at a scale
// of about 0.11.
constexpr Tiling kTilings[] = {{"asphalt", 6.0f}, {"grass", 9.0f}, {"water", 12.0f}, {"pavement", 3.0f}};

// The signals (Zone, Marker, Parked, Guidance, Beacon, BeaconRing) take their colour from the
// player's palette (kSignals).
constexpr Look kLooks[] = {
    {"Road", {0.36f, 0.36f, 0.38f, 1}, "asphalt", false, "Standard"},
    {"Terrain", {0.42f, 0.55f, 0.30f, 1}, "grass", false, "Standard"},
    {"Water", {0.20f, 0.45f, 0.75f, 0.75f}, "water", true, "Water"},
    {"Pavement", {0.78f, 0.77f, 0.74f, 1}, "pavement", false, "Standard"},
    {"Kerb", {0.62f, 0.62f, 0.60f, 1}, "", false, "Standard"},
    {"LaneMarking", {0.95f, 0.95f, 0.92f, 1}, "", false, "Standard"},
    {"Sky", {0.53f, 0.74f, 0.92f, 1}, "", false, "Skybox"},
    {"Zone", {}, "", true, "Unlit"},
    {"Marker", {}, "", false, "Unlit"},
    {"Figure", {0.85f, 0.65f, 0.50f, 1}, "", false, "Standard"},
    {"Coin", {1.00f, 0.84f, 0.00f, 1}, "", false, "Standard"},
    {"Prop/Cone", {1.00f, 0.45f, 0.05f, 1}, "", false, "Standard"},
    {"Prop/Barrel", {0.70f, 0.12f, 0.10f, 1}, "", false, "Standard"},
    {"Prop/Wood", {0.55f, 0.38f, 0.22f, 1}, "", false, "Standard"},
    {"Prop/Metal", {0.55f, 0.57f, 0.60f, 1}, "", false, "Standard"},
    {"Prop/Tree", {0.18f, 0.45f, 0.15f, 1}, "", false, "Standard"},
    {"Prop/House", {0.85f, 0.78f, 0.65f, 1}, "", false, "Standard"},
    {"Vehicle/Body", {0.95f, 0.72f, 0.10f, 1}, "", false, "Standard"},
    {"Vehicle/Glass", {0.25f, 0.35f, 0.45f, 0.8f}, "", true, "Standard"},
    {"Vehicle/Roof", {0.85f, 0.85f, 0.85f, 1}, "", false, "Standard"},
    {"Vehicle/Door", {0.30f, 0.30f, 0.32f, 1}, "", false, "Standard"},
    {"Vehicle/Tyre", {0.08f, 0.08f, 0.08f, 1}, "", false, "Standard"},
    {"Showroom/Floor", {0.22f, 0.23f, 0.26f, 1}, "", false, "Standard"},
    {"Showroom/Wall", {0.75f, 0.77f, 0.80f, 1}, "", false, "Standard"},
    {"Showroom/Turntable", {0.35f, 0.36f, 0.40f, 1}, "", false, "Standard"},
    {"Barrier", {0.95f, 0.40f, 0.10f, 1}, "", false, "Standard"},
    {"Bay", {1.00f, 1.00f, 1.00f, 0.55f}, "", true, "Unlit"},
    {"Parked", {}, "", true, "Unlit"},
    {"Guidance", {}, "", true, "Unlit"},
    {"Beacon", {}, "", true, "Unlit"},
    {"BeaconRing", {}, "", true, "Unlit"},
};

// The materials whose colour says something: the player's palette gives theirs.
struct Signal {
    std::string_view name;
    engine::Color engine::SignalColours::*colour;
};
// A name listed here needs a row in kLooks as well, which gives its shader and transparency; the
// colour in that row is passed over.
constexpr Signal kSignals[] = {
    {"Zone", &engine::SignalColours::zone},     {"Guidance", &engine::SignalColours::guidance},
    {"Beacon", &engine::SignalColours::goal},   {"BeaconRing", &engine::SignalColours::goalRing},
    {"Marker", &engine::SignalColours::marker}, {"Parked", &engine::SignalColours::parked},
};

// Reads the palette at the moment of the call. An empty result means the name is no signal, and
// Get then falls back on the colour in kLooks.
std::optional<engine::Color> SignalColour(std::string_view name) {
    for (const Signal& signal : kSignals)
        if (signal.name == name) return engine::SignalPalette::Current().colours().*signal.colour;
    return std::nullopt;
}

constexpr const char* kWorldModels[] = {"figure",      "prop-tree",  "prop-house", "prop-cone",
                                        "prop-barrel", "prop-bench", "prop-fence", "prop-lamp"};

std::filesystem::path TexturePath(const std::filesystem::path& assets, std::string_view name) {
    return assets / "textures" / (std::string(name) + ".png");
}
std::filesystem::path ModelPath(const std::filesystem::path& assets, std::string_view name) {
    return assets / "models" / (std::string(name) + ".gltf");
}

}  // namespace

void WorldMaterials::SetAssetsFolder(std::filesystem::path folder) {
    engine::Engine::Current().GetOrAddSystem<WorldMaterials>().assetsFolder_ = std::move(folder);
}

// Builds its paths with the same helpers as Get and ModelNamed, so all of them ask the libraries
// for the same files. It does not record the folder; SetAssetsFolder does that.
void WorldMaterials::LoadAssets(const std::filesystem::path& assetsFolder) {
    for (const Tiling& tiling : kTilings) engine::TextureLibrary::Load(TexturePath(assetsFolder, tiling.texture));
    for (const char* model : kWorldModels) engine::ModelLibrary::Load(ModelPath(assetsFolder, model));
}

std::shared_ptr<const engine::Model> WorldMaterials::ModelNamed(std::string_view name) {
    const auto& folder = engine::Engine::Current().GetOrAddSystem<WorldMaterials>().assetsFolder_;
    // Null while no folder is set, so callers must be ready to do without the model, as WorldEdge
    // does with its trees.
    return folder.empty() ? nullptr : engine::ModelLibrary::Load(ModelPath(folder, name));
}

// Gives a copy in another colour and leaves the shared material as it was; `material` must not be
// null. The same name and colour give the same copy again. Copies of signal materials keep the
// colour they were given, because FollowPalette looks only through materials_.
std::shared_ptr<engine::Material> WorldMaterials::Recoloured(const std::shared_ptr<engine::Material>& material, engine::Color color) {
    auto& self = engine::Engine::Current().GetOrAddSystem<WorldMaterials>();
    char key[96];
    // Three decimals decide what counts as the same colour: "Prop/Cone" in pure red is kept as
    // "Prop/Cone/1.000,0.000,0.000,1.000". Colours that round alike share the copy made first.
    std::snprintf(key, sizeof key, "/%.3f,%.3f,%.3f,%.3f", color.r, color.g, color.b, color.a);
    const std::string name = material->name + key;
    auto found = self.recoloured_.find(name);
    if (found != self.recoloured_.end()) return found->second;
    auto copy = std::make_shared<engine::Material>(*material);
    copy->color = color;
    self.recoloured_.emplace(name, copy);
    return copy;
}

// Changes the colours inside the kept materials instead of replacing them, so objects already
// holding one show the new palette. It runs when Get is called, so a palette change reaches them
// at the next Get.
void WorldMaterials::FollowPalette() {
    const uint32_t version = engine::SignalPalette::Current().version();
    if (version == paletteVersion_) return;
    paletteVersion_ = version;
    // A signal material not yet made can be skipped, as Get gives it the current colour when it
    // makes it.
    for (const Signal& signal : kSignals)
        if (auto found = materials_.find(signal.name); found != materials_.end()) found->second->color = *SignalColour(signal.name);
}

std::shared_ptr<engine::Material> WorldMaterials::Get(std::string_view name) {
    auto& self = engine::Engine::Current().GetOrAddSystem<WorldMaterials>();
    self.FollowPalette();
    auto found = self.materials_.find(name);
    if (found != self.materials_.end()) return found->second;
    // A name missing from kLooks still yields a material, with nothing set but its name, and it is
    // kept like the others.
    auto material = std::make_shared<engine::Material>(std::string(name));
    for (const Look& look : kLooks) {
        if (look.name != name) continue;
        material->color = SignalColour(name).value_or(look.color);
        material->textureName = std::string(look.texture);
        material->transparent = look.transparent;
        material->shader = std::string(look.shader);
        for (const Tiling& tiling : kTilings) {
            if (tiling.texture != look.texture || self.assetsFolder_.empty()) continue;
            material->mainTexture = engine::TextureLibrary::Load(TexturePath(self.assetsFolder_, look.texture));
            // If the texture fails to load, the material keeps its colour and the shader from
            // kLooks, since the tiled shader is set only below.
            if (!material->mainTexture) continue;
            // Water tiles its texture by world position too, in a shader of its own.
            if (look.shader != kWaterShader) material->shader = std::string(kWorldTiledShader);
            material->SetTextureScale(engine::Material::kMainTexture, engine::Vector2::one() * (1.0f / tiling.metres));
        }
    }
    self.materials_.emplace(std::string(name), material);
    return material;
}

}  // namespace game
