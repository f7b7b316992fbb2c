#pragma once

#include "content/environment_data.h"
#include "content/world_hooks.h"
#include "core/navigation/nav_mesh_build_settings.h"
#include "core/navigation/nav_mesh_source.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// Turns assets/environments/offroad<N>.json into the scene "offroad<N>": the file is read and
// the navigation mesh built from its roads on the preparation worker, the objects are made
// on the main thread.
class EnvironmentSceneBuilder {
public:
    static constexpr const char* kRootName = "Environment";
    // Metres a route keeps from road edges and fixed props.
    static constexpr float kRouteClearance = 2.0f;

    static std::string SceneName(int number) { return "offroad" + std::to_string(number); }
    // Registers a scene for every offroad<N>.json in `folder` (files are read when the scene
    // loads). Returns the scene names, lowest number first.
    static std::vector<std::string> Register(engine::Engine& engine, const std::filesystem::path& folder,
                                             WorldHooks hooks = {});

    // Road tops are drivable; fixed props cut holes where they stand on a road.
    static engine::NavMeshSource NavSource(const EnvironmentData& data);
    static engine::NavMeshBuildSettings NavSettings();
    // The sky colour on the shared sky material, installed as the skybox; ambient light and fog.
    static void ApplyAtmosphere(const AtmosphereData& atmosphere);
    // Builds the environment's objects into the scene being built and applies its sky and
    // fog; returns the root.
    static engine::GameObject* Build(const EnvironmentData& data, const WorldHooks& hooks = {});
};

}  // namespace game
