/*
 * Takes the network away during both level scenes and checks that a covering screen appears, time
 * stops and the briefing's button no longer responds, then that all this is undone when the
 * network returns. Reachability is driven through a static override that the test switches and the
 * fixture clears. Each case enters by the main menu and waits for a level with a vehicle and no
 * loading panel before it touches the network.
 */
#include "content/gameplay_scene_builder.h"
#include "content/level_panels.h"
#include "content/no_internet_screen_builder.h"
#include "content/parking_scene_builder.h"
#include "core/scene/find_objects.h"
#include "core/storage/player_prefs.h"
#include "core/system/reachability.h"
#include "core/flow/time.h"
#include "device/continues_internet_connectivity_controller.h"
#include "gameplay/level_controller.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"

namespace game {
namespace {

using engine::NetworkReachability;
using engine::Reachability;

class NoInternetScreenThreads : public testing::GameScenesTest {
protected:
    void TearDown() override {
        // The override is static state and would otherwise still decide reachability for the next
        // test in the process.
        Reachability::Override(std::nullopt);
        GameScenesTest::TearDown();
    }
    // Has to span at least one connectivity check, or the expectations after a change would read
    // the old state.
    static constexpr int kFramesPerCheck = 250;
};

// Both level scenes: the network going freezes the level under the screen, which catches the
// presses meant for the level; its return hands the level back as it was.
TEST_F(NoInternetScreenThreads, BothLevelScenesFreezeUnderTheScreenWhileTheNetworkIsGone) {
    struct Case {
        const char* scene;
        int mode;
    };
    for (const Case c : {Case{GameplaySceneBuilder::kSceneName, 0}, Case{ParkingSceneBuilder::kSceneName, 1}}) {
        SCOPED_TRACE(c.scene);
        Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork);
        Launch("MainMenu");
        engine::PlayerPrefs::SetInt(PreferenceKeys::kMode, c.mode);
        engine::SceneManager::LoadScene(c.scene);
        auto* level = static_cast<LevelController*>(nullptr);
        ASSERT_TRUE(RunUntil([&] {
            // Searched anew on each round, because the controller exists only once the scene has
            // loaded; the null test must come before the member accesses.
            level = engine::FindObjectOfType<LevelController>();
            return level && level->vehicleObj && !level->loadingPanel->activeSelf();
        }));
        ASSERT_NE(ContinuesInternetConnectivityController::Instance(), nullptr);
        EXPECT_FALSE(Shown(NoInternetScreenBuilder::kScreenName));

        Reachability::Override(NetworkReachability::NotReachable);
        Frames(kFramesPerCheck);
        EXPECT_TRUE(Shown(NoInternetScreenBuilder::kScreenName));
        EXPECT_EQ(LabelOf(NoInternetScreenBuilder::kScreenName), NoInternetScreenBuilder::kTitle);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FALSE(Press(LevelPanels::kStartButton)) << "the screen lies over the briefing";

        Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork);
        // These frames run with the time scale at 0, so the return of the network must be noticed
        // without scaled time advancing.
        Frames(kFramesPerCheck);
        EXPECT_FALSE(Shown(NoInternetScreenBuilder::kScreenName));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(Press(LevelPanels::kStartButton));
    }
}

}  // namespace
}  // namespace game
