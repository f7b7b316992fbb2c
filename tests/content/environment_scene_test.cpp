/*
 * Loads environment scenes from their JSON files through the background loader and checks the
 * result: tagged volumes, terrain, navigation mesh, moving pedestrians, builder hooks and the
 * report for a broken file. Each test registers a folder of environments first, then loads a scene
 * by name while frames run, then inspects the objects under the environment's root. Some tests
 * also read the same JSON directly, so that counts and positions are compared with the data and
 * not with copied numbers. The mission files are checked against the mesh too, so an edit to a
 * road or a level can fail here without any change of code.
 */
#include "content/environment_scene_builder.h"
#include "content/street_layout.h"
#include "content/level_data.h"
#include "content/mission_layout_builder.h"
#include "content/world_layers.h"
#include "content/world_materials.h"
#include "core/physics/box_collider.h"
#include "core/system/logger.h"
#include "core/graphics/mesh_renderer.h"
#include "core/navigation/navigation.h"
#include "core/graphics/render_settings.h"
#include "core/scene/scene_manager.h"
#include "core/graphics/terrain.h"
#include "core/physics/terrain_collider.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

const fs::path kAssets = ST_ASSETS_DIR;

// Loads an environment scene the way the level does (in the background) and waits for it.
class EnvironmentSceneThreads : public engine::testing::EngineTest {
protected:
    // Frames advance the game's clock, not the worker's, so each turn also sleeps 2 ms: 3000 turns
    // give the worker at least six real seconds. The operation comes back even when that runs out,
    // so callers must check isDone themselves.
    std::shared_ptr<engine::AsyncOperation> LoadAndWait(const std::string& scene) {
        auto operation = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
        for (int i = 0; i < 3000 && !operation->isDone(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return operation;
    }

    // Direct children only. A missing root or path gives an empty list, and a loop over that
    // checks nothing, so callers also compare the size or a count.
    static std::vector<GameObject*> ChildrenOf(const char* path) {
        std::vector<GameObject*> result;
        GameObject* root = GameObject::Find(EnvironmentSceneBuilder::kRootName);
        if (!root || !root->transform()->Find(path)) return result;
        for (auto* child : root->transform()->Find(path)->children()) result.push_back(child->gameObject());
        return result;
    }
};

TEST_F(EnvironmentSceneThreads, Offroad1LoadsWithItsMeshAndTaggedVolumes) {
    auto names = EnvironmentSceneBuilder::Register(engine(), kAssets / "environments");
    ASSERT_EQ(names, (std::vector<std::string>{"offroad1", "offroad2", "offroad3"}));
    engine::LogCapture capture;
    auto operation = LoadAndWait("offroad1");
    ASSERT_TRUE(operation->isDone());
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));
    auto mesh = engine::Navigation::Current();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);

    auto water = ChildrenOf("Water");
    ASSERT_EQ(water.size(), 1u);
    EXPECT_EQ(water[0]->tag, "Water");
    EXPECT_EQ(water[0]->layer, WorldLayers::Water);
    ASSERT_NE(water[0]->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(water[0]->GetComponent<engine::BoxCollider>()->isTrigger());
    // The surface is drawn with the shared material the level controller scrolls.
    auto* surface = water[0]->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->materials.front(), WorldMaterials::Water());

    GameObject* boundary = GameObject::Find("Boundary");
    ASSERT_NE(boundary, nullptr);
    EXPECT_TRUE(boundary->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(boundary->layer, WorldLayers::IgnoreRaycast);

    auto* terrain = GameObject::Find("Terrain")->GetComponent<engine::TerrainCollider>();
    ASSERT_NE(terrain, nullptr);
    // The collider's width is 51 and the drawn data's below is 50: fifty cells in a row have 51
    // corners.
    EXPECT_EQ(terrain->width(), 51);
    // The ground is drawn from the heights it collides with: the lake basin is drawn sunk.
    auto* drawn = GameObject::Find("Terrain")->GetComponent<engine::Terrain>();
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->data && drawn->data->valid());
    EXPECT_EQ(drawn->data->width, 50);
    const auto [lowest, highest] = std::minmax_element(drawn->data->heights.begin(), drawn->data->heights.end());
    EXPECT_LT(*lowest, -2.0f) << "the basin";
    // Together with the check above, this rules out ground that is merely low all over: a flat
    // terrain at -3 would pass the first and fail here.
    EXPECT_GT(*highest - *lowest, 2.0f);
    for (GameObject* road : ChildrenOf("Roads")) {
        EXPECT_EQ(road->layer, WorldLayers::Road);
        EXPECT_FALSE(road->GetComponent<engine::BoxCollider>()->isTrigger());
    }
    EXPECT_EQ(ChildrenOf("Roads").size(), 6u);

    // Indexing a tag that was not met inserts a zero, so a missing kind shows up as a wrong count
    // below. The left and right turns are added up because only their total is fixed here.
    std::map<std::string, int> tags;
    for (GameObject* trigger : ChildrenOf("Triggers")) {
        ++tags[trigger->tag];
        EXPECT_TRUE(trigger->GetComponent<engine::BoxCollider>()->isTrigger()) << trigger->name();
    }
    EXPECT_EQ(tags["turnleft"] + tags["turnright"], 10) << "two at the west and east junctions, two before each corner";
    EXPECT_EQ(tags["CutScene"], 1);
    ASSERT_EQ(tags["AreaTrigger"], 1);
    // An area trigger reveals its first child, which starts hidden.
    GameObject* area = GameObject::FindWithTag("AreaTrigger");
    ASSERT_NE(area, nullptr);
    // Must stop the test when it fails, as the next line takes child 0.
    ASSERT_EQ(area->transform()->childCount(), 1);
    EXPECT_FALSE(area->transform()->GetChild(0)->gameObject()->activeSelf());

    EXPECT_EQ(ChildrenOf("Coins").size(), 7u);
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::skybox(), WorldMaterials::Sky());
}

// A route corner the bus (2.55 m wide) can pass with its wheels on the road and half a metre
// to spare for steering: the circle of that radius around it lies on the roads (all of
// offroad1's run along the axes).
bool OnRoadWithRoomForTheBus(const std::vector<VolumeData>& roads, Vector3 corner) {
    // Half of 2.55 m is 1.275, rounded up to 1.3; with the half metre to spare the radius is 1.8
    // m.
    constexpr float kRoom = 1.3f + 0.5f;
    // A point counts as on the road if any one rectangle holds it, so at a junction the circle may
    // lie partly on one road and partly on another. The comparison ignores rotation, so a road
    // laid at an angle would be judged wrongly.
    auto onRoad = [&](float x, float z) {
        for (const VolumeData& road : roads)
            if (std::abs(x - road.center.x) <= road.size.x / 2 && std::abs(z - road.center.z) <= road.size.z / 2)
                return true;
        return false;
    };
    // Sixteen points, 22.5 degrees or about 0.7 m apart, stand for the whole circle. On a road
    // along x with its centre at z = 0 and a width of 8, a corner at z = 2 reaches 3.8 and passes,
    // while one at z = 2.5 reaches 4.3, beyond the edge at 4, and fails.
    for (int k = 0; k < 16; ++k) {
        const float angle = static_cast<float>(k) * 3.14159265f / 8;
        if (!onRoad(corner.x + kRoom * std::cos(angle), corner.z + kRoom * std::sin(angle))) return false;
    }
    return true;
}

TEST_F(EnvironmentSceneThreads, EveryLayoutIsDrivableOnTheMesh) {
    const std::vector<std::string> scenes = EnvironmentSceneBuilder::Register(engine(), kAssets / "environments");
    fs::path missions = kAssets / "levels" / "mission";
    std::vector<std::string> names;
    ASSERT_TRUE(LoadLevelList(missions / "levels.json", names));
    // Environments are numbered from 1, and the same number picks the scene name, the JSON file
    // and the missions whose level.environment matches.
    for (int number = 1; number <= static_cast<int>(scenes.size()); ++number) {
        SCOPED_TRACE(EnvironmentSceneBuilder::SceneName(number));
        ASSERT_TRUE(LoadAndWait(EnvironmentSceneBuilder::SceneName(number))->isDone());
        // Fetched again after each load: the paths below are meant for the mesh of the environment
        // just loaded.
        auto mesh = engine::Navigation::Current();
        ASSERT_NE(mesh, nullptr);
        EnvironmentData roads;
        ASSERT_TRUE(LoadEnvironmentData(kAssets / "environments" / (EnvironmentSceneBuilder::SceneName(number) + ".json"), roads));
        int played = 0;
        for (const std::string& name : names) {
            LevelData level;
            ASSERT_TRUE(LoadLevelData(missions / (name + ".json"), level));
            if (level.environment != number) continue;
            ++played;
            std::vector<Vector3> corners;
            EXPECT_EQ(mesh->CalculatePath(level.truckStart.position, level.pickUp.pose.position, corners),
                      engine::NavMeshPathStatus::PathComplete)
                << name << ": start to pick-up";
            // Kept now, because the same vector receives the second leg's corners.
            const size_t toPickUp = corners.size();
            EXPECT_EQ(mesh->CalculatePath(level.pickUp.pose.position, level.dropOff.pose.position, corners),
                      engine::NavMeshPathStatus::PathComplete)
                << name << ": pick-up to drop-off";
            // With a straight leg given by its two ends, two straight legs come to 4, so 5 asks
            // for at least one bend.
            EXPECT_GE(toPickUp + corners.size(), 5u) << name << ": the route turns at junctions";
            for (const Vector3& corner : corners)
                EXPECT_TRUE(OnRoadWithRoomForTheBus(roads.roads, corner)) << name << ": corner at " << corner.x << ", " << corner.z;
        }
        // Guards the loop above: if the level files named another environment, nothing would be
        // checked and the test would still pass.
        EXPECT_GE(played, 5) << "missions in this environment";
        // Water is not drivable: nothing there is on the mesh.
        for (const VolumeData& water : roads.water) {
            Vector3 hit;
            EXPECT_FALSE(mesh->SamplePosition(water.center, 2, hit)) << water.name;
        }
    }
}

TEST_F(EnvironmentSceneThreads, PedestriansWalkTheirPathsAndHooksSeeEachKind) {
    // The hooks hold this list by reference and run during the load, so it has to outlive the
    // loading. Each adds its kind as it is called, which gives both the counts and the order.
    std::vector<std::string> seen;
    WorldHooks hooks;
    hooks.prop = [&seen](GameObject& prop, const PropData& data) {
        EXPECT_EQ(prop.name(), data.kind);
        seen.push_back("prop");
    };
    hooks.pedestrian = [&seen](GameObject& figure, GameObject& body) {
        // A pedestrian comes as two objects: the figure's box only senses, while the body's box is
        // solid.
        EXPECT_TRUE(figure.GetComponent<engine::BoxCollider>()->isTrigger());
        EXPECT_FALSE(body.GetComponent<engine::BoxCollider>()->isTrigger());
        seen.push_back("pedestrian");
    };
    hooks.coins = [&seen](GameObject& coins) {
        EXPECT_EQ(coins.transform()->childCount(), 7);
        seen.push_back("coins");
    };
    hooks.boundary = [&seen](GameObject& boundary) {
        EXPECT_EQ(boundary.name(), "Boundary");
        seen.push_back("boundary");
    };
    hooks.environment = [&seen](GameObject& root, const EnvironmentData& data) {
        // Last: everything else is there already.
        EXPECT_EQ(data.number, 1);
        EXPECT_NE(root.transform()->Find("Triggers"), nullptr);
        seen.push_back("environment");
    };
    EnvironmentSceneBuilder::Register(engine(), kAssets / "environments", hooks);
    ASSERT_TRUE(LoadAndWait("offroad1")->isDone());
    EnvironmentData town;
    ASSERT_TRUE(LoadEnvironmentData(kAssets / "environments" / "offroad1.json", town));
    // Compared with the file's own lists, so adding a prop or a pedestrian needs no change here,
    // but a hook skipped or called twice is caught.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "prop"), static_cast<std::ptrdiff_t>(town.props.size()));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "pedestrian"), static_cast<std::ptrdiff_t>(town.pedestrians.size()));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "environment");

    auto* anna = GameObject::Find("Anna")->transform()->Find("Figure")->gameObject();
    auto* follower = anna->GetComponent<platform::PathFollower>();
    ASSERT_TRUE(follower->isFollowing());
    Vector3 before = anna->transform()->position();
    Frames(120);
    Vector3 after = anna->transform()->position();
    // The 120 frames make two seconds, and at 1.2 units a second that is 2.4 along x.
    EXPECT_NEAR(after.x - before.x, 2 * 1.2f, 0.1f);  // two seconds east along the pavement
    EXPECT_NEAR(after.z, 6.5f, 1e-3f);
    // On the pavement, not sunk into it.
    auto data = std::find_if(town.pedestrians.begin(), town.pedestrians.end(),
                             [](const PedestrianData& pedestrian) { return pedestrian.name == "Anna"; });
    ASSERT_NE(data, town.pedestrians.end());
    const float lift = StreetLayout::LiftOntoPavement(town, data->pose.position);
    // Without this, a lift of zero would let the height check below pass for a figure standing at
    // road level.
    EXPECT_GT(lift, 0.1f);
    EXPECT_NEAR(after.y, data->pose.position.y + lift, 1e-3f);
}

TEST_F(EnvironmentSceneThreads, ABrokenFileIsReportedAndNothingIsBuilt) {
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("broken_env_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The terrain is there but empty, so the error has to name the missing field inside it, not
    // the terrain.
    std::ofstream(dir / "offroad7.json") << R"({"terrain": {}})";
    auto names = EnvironmentSceneBuilder::Register(engine(), dir);
    ASSERT_EQ(names, std::vector<std::string>{"offroad7"});
    engine::LogCapture capture;
    // Not loaded through LoadAndWait: a failed operation never reports isDone, as checked below,
    // so that loop would run through all its 3000 turns.
    auto operation = engine::SceneManager::LoadSceneAsync("offroad7", engine::LoadSceneMode::Additive);
    Frames(1);  // headless, the end of this frame waits for the preparation
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Scene 'offroad7' failed to load while preparing: offroad7.json: terrain.origin: missing"));
    EXPECT_TRUE(operation->isFailed());
    EXPECT_EQ(operation->error(), "offroad7.json: terrain.origin: missing");
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find(EnvironmentSceneBuilder::kRootName), nullptr);
    EXPECT_EQ(engine::Navigation::Current(), nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
