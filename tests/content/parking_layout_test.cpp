/*
 * Checks the shipped parking levels first as templates and then as a running scene. The layout
 * test registers the content, instantiates each lot and compares its spot, barriers, ground and
 * surroundings with a separately read copy of the lot's file. The scene tests choose a level
 * through the player preferences, load the parking scene and inspect the game manager's objects
 * and the navigation mesh in use.
 */
#include "content/game_scenes.h"
#include "content/parking_layout_builder.h"
#include "content/parking_level_data.h"
#include "content/parking_scene_builder.h"
#include "content/world_layers.h"
#include "content/world_materials.h"
#include "core/physics/box_collider.h"
#include "core/physics/collider.h"
#include "core/graphics/camera.h"
#include "core/scene/find_objects.h"
#include "core/ui/icon.h"
#include "core/ui/image.h"
#include "core/graphics/light.h"
#include "core/graphics/mesh_renderer.h"
#include "core/navigation/nav_mesh.h"
#include "core/navigation/navigation.h"
#include "core/storage/player_prefs.h"
#include "core/graphics/render_settings.h"
#include "core/scene/resources.h"
#include "core/scene/scene_manager.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/level_info.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_controls.h"
#include "progress/preference_keys.h"
#include "tests/content/goal_beacon_checks.h"
#include "tests/content/shipped_names.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game {
namespace {

using testing::Numbered;

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

const fs::path kAssets = ST_ASSETS_DIR;

// `error` is filled by the call inside EXPECT_TRUE and printed only when that call fails. The data
// is returned either way, since a function with a return value cannot use ASSERT.
ParkingLevelData Load(const std::string& name) {
    ParkingLevelData data;
    std::string error;
    EXPECT_TRUE(LoadParkingLevelData(kAssets / "levels" / "parking" / (name + ".json"), data, &error)) << error;
    return data;
}

// Positions that went through parent transforms and rotations carry rounding, so exact equality
// would be too strict; a thousandth of a unit is allowed.
bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-3f; }

// Adds nothing to the engine fixture; it gives the layout test a suite name of its own.
class ParkingLayoutTest : public engine::testing::EngineTest {};

TEST_F(ParkingLayoutTest, EveryShippedLayoutIsATemplateWithItsSpotBarriersAndStart) {
    const GameContent content = RegisterGameScenes(engine(), kAssets);
    // A wrong list ends the test here, because the loop below takes its lots from it.
    ASSERT_EQ(content.parkingLevelsName, Numbered("lot", 60));
    EXPECT_TRUE(engine().scenes().IsRegistered(ParkingSceneBuilder::kSceneName));
    for (const std::string& vehicle : VehicleNames())
        EXPECT_NE(engine::Resources::Load("Players 2/" + vehicle), nullptr) << vehicle;

    for (const std::string& name : content.parkingLevelsName) {
        SCOPED_TRACE(name);
        const ParkingLevelData data = Load(name);
        auto layout = engine::Resources::Load(ParkingLayoutBuilder::kResourcePrefix + name);
        ASSERT_NE(layout, nullptr);
        GameObject* root = engine::Instantiate(*layout);
        auto* info = root->GetComponent<LevelInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->levelTime, data.levelTime);
        EXPECT_EQ(info->levelReward, data.levelReward);
        EXPECT_EQ(info->objective, data.objective);
        ASSERT_TRUE(info->truckStartPos);
        EXPECT_TRUE(Near(info->truckStartPos->position(), data.truckStart.position));

        // The spot: hidden, its first child the success marker, the finish across its far end.
        ASSERT_TRUE(info->parkingPoint);
        Transform* spot = info->parkingPoint->transform();
        EXPECT_FALSE(info->parkingPoint->activeSelf());
        ASSERT_GT(spot->childCount(), 0);
        // The index matters and not just the name: a finish or beacon added ahead of the marker
        // would fail here.
        EXPECT_EQ(spot->GetChild(0)->gameObject()->name(), ParkingLayoutBuilder::kSuccessMarker);
        // The marker is switched off itself, not merely hidden by its parent, so showing the spot
        // does not show the marker with it.
        EXPECT_FALSE(spot->GetChild(0)->gameObject()->activeSelf());
        Transform* finish = spot->Find(ParkingLayoutBuilder::kFinish);
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->gameObject()->tag, "Finish_Point");
        auto* volume = finish->gameObject()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        const Vector3 size = data.spot.zone.size;
        // The finish takes width and height from the spot and has only its depth for itself.
        EXPECT_EQ(volume->size(), (Vector3{size.x, size.y, data.spot.finishDepth}));
        // Puts the finish flush with the far edge: a spot 12 deep with a finish 2 deep gives 6 - 1
        // = 5, so the finish covers 4 to 6 ahead of the centre.
        const float toFarEnd = size.z / 2 - data.spot.finishDepth / 2;
        // The offset follows the spot's own forward direction, so the check also holds for a spot
        // that is turned.
        EXPECT_TRUE(Near(finish->position(), data.spot.zone.pose.position + spot->forward() * toFarEnd));
        ExpectGoalBeacon(*info->parkingPoint);

        // Solid, tagged and drawn, so a hit counts and flashes.
        Transform* barriers = root->transform()->Find(ParkingLayoutBuilder::kBarriers);
        ASSERT_NE(barriers, nullptr);
        // Barrier k is compared with entry k of the file, so the counts must agree before the loop
        // indexes the data.
        ASSERT_EQ(barriers->childCount(), static_cast<int>(data.barriers.size()));
        for (int k = 0; k < barriers->childCount(); ++k) {
            GameObject* barrier = barriers->GetChild(k)->gameObject();
            EXPECT_EQ(barrier->tag, "Barrier") << barrier->name();
            auto* box = barrier->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isTrigger());
            EXPECT_EQ(box->size(), data.barriers[static_cast<size_t>(k)].size);
            EXPECT_NE(barrier->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
        }
        Transform* ground = root->transform()->Find(ParkingLayoutBuilder::kGround);
        ASSERT_NE(ground, nullptr);
        for (Transform* slab : ground->children()) EXPECT_EQ(slab->gameObject()->layer, WorldLayers::Road);

        // Grass under the lot reaching far beyond it, a fence and trees round it: only to look
        // at, so nothing there can be hit or driven on.
        Transform* surroundings = root->transform()->Find(ParkingLayoutBuilder::kSurroundings);
        ASSERT_NE(surroundings, nullptr);
        // The search goes down the whole branch, so a single null result speaks for fence, trees
        // and grass together.
        EXPECT_EQ(surroundings->gameObject()->GetComponentInChildren<engine::Collider>(), nullptr);
        Transform* grass = surroundings->Find("Mesh");
        ASSERT_NE(grass, nullptr);
        // The world scale serves as the grass's size, which is right for a mesh one unit across.
        const Vector3 grassCentre = grass->position(), grassSize = grass->lossyScale();
        for (const VolumeData& slab : data.ground) {
            // The grass top must lie more than 0.05 below the top of each slab: with a slab top at
            // 0, it has to be under -0.05. Surfaces at the same height would flicker through each
            // other.
            EXPECT_LT(grassCentre.y + grassSize.y / 2, slab.center.y + slab.size.y / 2 - 0.05f) << slab.name;
            // Half of the slab's longer side plus 100: a 40 by 60 slab asks for 130 on both axes.
            const float reach = std::max(slab.size.x, slab.size.z) / 2 + 100;
            // Measures from the slab's centre to the nearer grass edge. With grass 400 wide and
            // the slab 20 off its centre, 200 - 20 = 180 remains, which is enough for a reach of
            // 130.
            EXPECT_GT(grassSize.x / 2 - std::fabs(slab.center.x - grassCentre.x), reach) << slab.name;
            EXPECT_GT(grassSize.z / 2 - std::fabs(slab.center.z - grassCentre.z), reach) << slab.name;
        }
        int edgePieces = 0;
        // The comparison adds 0 or 1, so the sum counts the direct children with that name; four
        // allows one for each side of a rectangle.
        for (Transform* child : surroundings->children()) edgePieces += child->gameObject()->name() == "WorldEdge";
        EXPECT_GE(edgePieces, 4);
    }
}

// The parking scene is prepared on the loading worker.
class ParkingSceneThreads : public engine::testing::EngineTest {
protected:
    // The preference has to be written before the load, since it selects the level the scene opens
    // with. One frame then runs before the manager is looked up. A failed ASSERT leaves only this
    // helper, not the calling test.
    void Open(int level) {
        engine::PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, level);
        engine::SceneManager::LoadScene(ParkingSceneBuilder::kSceneName);
        Frames(1);
        ASSERT_TRUE(GameManagerParkingMode::instance);
        ASSERT_TRUE(GameManagerParkingMode::instance->vehicleObj);
    }
};

TEST_F(ParkingSceneThreads, HasTheHeartsTheLevelNumberAndEverythingToDriveWith) {
    RegisterGameScenes(engine(), kAssets);
    Open(1);
    GameManagerParkingMode& level = *GameManagerParkingMode::instance;
    // The loop reads entries 0 to 2, so any other count must stop the test first.
    ASSERT_EQ(level.hearts.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(level.hearts[static_cast<size_t>(k)]->name(), "Heart" + std::to_string(k + 1));
        auto* icon = level.hearts[static_cast<size_t>(k)]->GetComponent<engine::Icon>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->codePoint, engine::Icon::kHeart);
        EXPECT_EQ(level.hearts[static_cast<size_t>(k)]->transform()->parent(), level.gameplayPanel->transform());
    }
    // The stored level counts from zero and the label from one, so Open(1) shows LEVEL 2.
    EXPECT_EQ(level.levelNo->text, "LEVEL 2");
    EXPECT_EQ(level.levelNo->gameObject()->transform()->parent(), level.gameplayPanel->transform());
    EXPECT_EQ(level.followCamera->target.get(), level.vehicleObj->transform());
    EXPECT_NE(level.followCamera->GetComponent<engine::Camera>(), nullptr);
    ASSERT_TRUE(level.dayLight);
    EXPECT_TRUE(level.dayLight->activeSelf());
    EXPECT_NE(level.dayLight->GetComponent<engine::Light>(), nullptr);
    // The sky is a global render setting rather than part of the level's objects, so it is read
    // from there.
    EXPECT_EQ(engine::RenderSettings::skybox(), WorldMaterials::Sky());
    // The bus from "Players 2/", driven by the scene's on-screen controls.
    EXPECT_EQ(level.vehicleObj->name(), "bus");
    auto* driving = level.vehicleObj->GetComponent<platform::VehicleController>();
    ASSERT_NE(driving, nullptr);
    EXPECT_NE(driving->controls.get(), nullptr);
    // Compares identity: the vehicle must hold the very object found in the scene. The null check
    // above keeps two nulls from passing as a match.
    EXPECT_EQ(driving->controls.get(), engine::FindObjectOfType<platform::VehicleControls>(true));
}

// Samples one point in two levels opened one after the other. The opposite answers show that the
// second load replaced the mesh of the first.
TEST_F(ParkingSceneThreads, TheNavigationMeshIsTheStoredLevels) {
    RegisterGameScenes(engine(), kAssets);
    // Open ground in the third lot that the second lot does not have.
    const Vector3 northOfLot2{15, 0, 36};
    Vector3 hit;
    Open(1);
    ASSERT_NE(engine::Navigation::Current(), nullptr);
    // The half-unit search radius keeps ground farther away from counting as a hit; the position
    // written to `hit` is not used.
    EXPECT_FALSE(engine::Navigation::Current()->SamplePosition(northOfLot2, 0.5f, hit));
    Open(2);
    // Fetched again after the second load rather than kept from the first, as the current mesh is
    // expected to be a different one.
    ASSERT_NE(engine::Navigation::Current(), nullptr);
    EXPECT_TRUE(engine::Navigation::Current()->SamplePosition(northOfLot2, 0.5f, hit));
}

}  // namespace
}  // namespace game
