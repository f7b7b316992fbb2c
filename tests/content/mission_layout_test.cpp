/*
 * Checks that the mission level files become layouts whose parts stand where the files put them.
 * The main test registers the mission folder with a hook that collects the parts handed over when
 * a layout is instantiated, reads the same file a second time and compares the two. The other
 * tests take one part away from a directly built layout to see it reported as incomplete, and
 * register the whole shipped content to check its names and lookups.
 */
#include "content/game_scenes.h"
#include "content/level_data.h"
#include "content/mission_layout_builder.h"
#include "core/graphics/animator.h"
#include "core/physics/box_collider.h"
#include "core/graphics/camera.h"
#include "core/scene/resources.h"
#include "platform/vehicle/move_animation_switch.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"
#include "tests/content/goal_beacon_checks.h"
#include "tests/content/shipped_names.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>

namespace game {
namespace {

using testing::Numbered;

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

const fs::path kAssets = ST_ASSETS_DIR;
const fs::path kMissions = kAssets / "levels" / "mission";

class MissionLayoutTest : public engine::testing::EngineTest {
protected:
    // A failed load is recorded with EXPECT because gtest's ASSERT macros need a void function;
    // the caller then goes on with whatever `data` holds.
    static LevelData Load(const std::string& name) {
        LevelData data;
        EXPECT_TRUE(LoadLevelData(kMissions / (name + ".json"), data));
        return data;
    }
};

// An ASSERT here leaves only this helper, so a missing transform skips the two comparisons and the
// calling test carries on. `what` names the part, since the failing line is the same for all
// callers.
void ExpectAt(const Transform* t, const PoseData& pose, const std::string& what) {
    ASSERT_NE(t, nullptr) << what;
    EXPECT_LT(Vector3::Distance(t->position(), pose.position), 1e-3f) << what;
    EXPECT_LT(engine::Quaternion::Angle(t->rotation(), pose.Rotation()), 0.1f) << what;
}

// A tagged trigger box of the given size standing on the object's floor.
void ExpectZone(const GameObject* zone, const std::string& tag, const Vector3& size) {
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag, tag) << zone->name();
    auto* box = zone->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << zone->name();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), size);
    // The centre must sit at half the height for the bottom to meet the object's origin: a box 3
    // high needs its centre at 1.5.
    EXPECT_FLOAT_EQ(box->center().y, size.y / 2);
}

TEST_F(MissionLayoutTest, EveryLayoutInstanceHasItsPartsAtTheDataPoses) {
    // The hook holds this vector by reference, so it has to outlive the instantiations below.
    std::vector<LayoutParts> received;
    WorldHooks hooks;
    hooks.layout = [&received](GameObject&, const LayoutParts& parts) { received.push_back(parts); };
    auto names = MissionLayoutBuilder::Register(kMissions, hooks);
    // Order counts as well as content, and a mismatch stops the test because the loop runs over
    // these names.
    ASSERT_EQ(names, Numbered("level", 20));

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LevelData data = Load(name);
        auto layout = engine::Resources::Load(MissionLayoutBuilder::kResourcePrefix + name);
        ASSERT_NE(layout, nullptr);
        GameObject* root = engine::Instantiate(*layout);
        ASSERT_NE(root, nullptr);
        // Calling back() on an empty vector is undefined, so a hook that was not called must end
        // the test here.
        ASSERT_FALSE(received.empty());
        // Entries of earlier levels stay in the vector; the newest one belongs to the instance
        // just made.
        LayoutParts parts = received.back();
        ASSERT_TRUE(parts.hasMissionParts());
        // The hook is handed what FindParts sees on the instance.
        LayoutParts found = MissionLayoutBuilder::FindParts(*root, data);
        EXPECT_EQ(found.pickUpPoint, parts.pickUpPoint);
        EXPECT_EQ(found.animals, parts.animals);

        EXPECT_EQ(parts.levelTime, data.levelTime);
        EXPECT_EQ(parts.levelReward, data.levelReward);
        EXPECT_EQ(parts.EnvNo, data.environment);
        EXPECT_EQ(parts.objective, data.objective);

        ExpectAt(parts.truckStartPos, data.truckStart, "start");
        ExpectAt(parts.truckCutsecenePos, data.truckBoarding, "boarding");
        ExpectAt(parts.truckEndPos, data.truckUnloading, "unloading");
        for (GameObject* rig : {parts.camStartPos, parts.camEndPos, parts.cutScene}) {
            EXPECT_FALSE(rig->activeSelf()) << rig->name();
            EXPECT_NE(rig->GetComponent<engine::Camera>(), nullptr) << rig->name();
        }
        ExpectAt(parts.camStartPos->transform(), data.boardingCamera.pose, "boarding camera");
        // Made to look at the point the file names.
        Vector3 view = parts.camEndPos->transform()->forward();
        // A forward vector such as (0, -0.5, 0.87) passes, while a level view with y at 0 fails.
        EXPECT_LT(view.y, 0) << "the unloading camera looks down at the vehicle";

        ExpectAt(parts.pickUpPoint->transform(), data.pickUp.pose, "pick-up");
        // The approach margin is added on both sides, hence the factor 2: a 4 by 10 bay with an
        // approach of 3 gives a 10 by 16 zone. The height stays as it is in the file.
        float approach = 2 * data.pickUpApproach;
        ExpectZone(parts.pickUpPoint, "PickPoint",
                   {data.pickUp.size.x + approach, data.pickUp.size.y, data.pickUp.size.z + approach});
        // The hold zone is a child of the pick-up point and keeps the bare size from the file, so
        // it differs from its parent in tag and by the margin.
        ExpectZone(parts.pickUpPoint->transform()->Find(MissionLayoutBuilder::kPickUpHold)->gameObject(),
                   "ParkingPoint", data.pickUp.size);
        EXPECT_TRUE(parts.pickUpPoint->activeSelf());
        ExpectAt(parts.parkingPoint->transform(), data.dropOff.pose, "drop-off");
        ExpectZone(parts.parkingPoint, "ParkingPoint", data.dropOff.size);
        EXPECT_FALSE(parts.parkingPoint->activeSelf()) << "shown only once boarding ends";
        ExpectGoalBeacon(*parts.pickUpPoint);
        ExpectGoalBeacon(*parts.parkingPoint);
        EXPECT_TRUE(parts.starttoPick->activeSelf());
        EXPECT_FALSE(parts.picktodrop->activeSelf());
        EXPECT_EQ(parts.starttoPick->transform()->childCount(), static_cast<int>(data.startToPick.size()));
        EXPECT_EQ(parts.picktodrop->transform()->childCount(), static_cast<int>(data.pickToDrop.size()));

        // The loop indexes the figures by passenger number, so a shorter list has to stop the test
        // first.
        ASSERT_EQ(parts.animals.size(), data.passengers.size());
        for (size_t k = 0; k < data.passengers.size(); ++k) {
            const PassengerData& passenger = data.passengers[k];
            GameObject* figure = parts.animals[k];
            EXPECT_EQ(figure->name(), passenger.name);
            ExpectAt(figure->transform(), passenger.pose, passenger.name);
            // The loading position is the passenger's own starting pose, so figure and marker are
            // compared with the same data.
            ExpectAt(parts.animalLoadingPos[k], passenger.pose, passenger.name + " loading");
            ExpectAt(parts.animalUnloadingPos[k], passenger.unloadFrom, passenger.name + " unloading");
            // The end of the walk is a bare point without a rotation, so only the distance is
            // compared.
            EXPECT_LT(Vector3::Distance(parts.animalEndPos[k]->position(), passenger.unloadTo), 1e-3f);
            auto* follower = figure->GetComponent<platform::PathFollower>();
            ASSERT_NE(follower, nullptr);
            // The follower arrives with its speed set but at rest; instantiating the layout must
            // not start the walk.
            EXPECT_FALSE(follower->isFollowing());
            EXPECT_FLOAT_EQ(follower->speed, passenger.speed);
            EXPECT_NE(figure->GetComponent<engine::Animator>(), nullptr);
            EXPECT_NE(figure->GetComponentInChildren<platform::MoveAnimationSwitch>(), nullptr);
        }
    }
    // One hook call per instance: 20 levels give 20 entries, and a call made during registration
    // or a second one for the same layout would raise the count.
    EXPECT_EQ(received.size(), names.size());
}

// Builds straight onto an empty object, without registration or a hook, so that a single part can
// be removed before the search.
TEST_F(MissionLayoutTest, MissingPartsLeaveTheDescriptionIncomplete) {
    LevelData data = Load("level3");
    GameObject* root = Make("layout");
    MissionLayoutBuilder::Build(*root, data);
    // The untouched layout has to be complete first; otherwise the negative result below would
    // prove nothing about the removed part.
    EXPECT_TRUE(MissionLayoutBuilder::FindParts(*root, data).hasMissionParts());
    // The immediate form matters, because the very next statement searches the children again.
    engine::Object::DestroyImmediate(root->transform()->Find(MissionLayoutBuilder::kEndPoints)->GetChild(1)->gameObject());
    LayoutParts parts = MissionLayoutBuilder::FindParts(*root, data);
    // Three end points become two: the search returns a shorter list rather than keeping a null
    // entry in the gap.
    EXPECT_EQ(parts.animalEndPos.size(), 2u);
    EXPECT_FALSE(parts.hasMissionParts());
}

TEST_F(MissionLayoutTest, GameScenesRegisterTheShippedContent) {
    GameContent content = RegisterGameScenes(engine(), kAssets);
    EXPECT_EQ(content.environments, Numbered("offroad", 3));
    EXPECT_EQ(content.levelsName, Numbered("level", 20));
    EXPECT_TRUE(engine().scenes().IsRegistered("offroad1"));
    EXPECT_TRUE(engine().scenes().IsRegistered(kStartSceneName));
    // The path is written out here, where the first test uses kResourcePrefix, so a layout stored
    // under another path fails this lookup.
    for (const std::string& name : content.levelsName)
        EXPECT_NE(engine::Resources::Load("Levels/" + name), nullptr) << name;
}

}  // namespace
}  // namespace game
