/*
 * Checks the level selection panel in its two modes, mission and parking, which differ in their
 * unlock counter, child layout, current-level key and scene. Showing the panel reads the mode's
 * counter, marks each button as completed, playable or locked, and starts a scale animation.
 * Choosing a level stores its index, gives the loader a scene name and shows the loading panel,
 * which then loads the scene. Fields that affect the marking must therefore be set while the panel
 * is still hidden.
 */
#include "frontend/level_selection.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "core/ui/text.h"
#include "frontend/scene_loader.h"
#include "progress/preference_keys.h"
#include "tests/frontend/menu_test_fixture.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Each row of expected labels must have this many entries, since the checks index the rows up to
// it.
constexpr int kButtons = 6;

const char* UnlockedKey(bool parking) {
    return parking ? PreferenceKeys::kParkingLevelsUnlocked : PreferenceKeys::kLevelsUnlocked;
}

class LevelSelectionTest : public testing::MenuTest {
protected:
    // One mode's panel, hidden: each level button has its status label and lock icon at the
    // children the mode's layout uses, and a spare child in the third place.
    LevelSelection* MakePanel(bool parking) {
        panel = Panel(parking ? "ParkingLevels" : "MissionLevels");
        auto* selection = panel->AddComponent<LevelSelection>();
        selection->isParkingMode = parking;
        // Mission buttons hold status, lock, spare; parking buttons hold lock, spare, status.
        // Status and LockShown repeat these indices and must change along with them.
        const int statusIndex = parking ? 2 : 0;
        const int lockIndex = parking ? 0 : 1;
        for (int i = 0; i < kButtons; ++i) {
            GameObject* button = Make(("Level" + std::to_string(i)).c_str(), panel->transform());
            for (int child = 0; child < 3; ++child) {
                GameObject* part = Make(child == statusIndex ? "Status" : child == lockIndex ? "Lock" : "Number",
                                        button->transform());
                // A start text that no state uses, so a label the panel failed to write cannot
                // pass for a marked one.
                part->AddComponent<engine::Text>()->text = "unset";
            }
            selection->levelButtons.push_back(button->AddComponent<engine::Button>());
        }
        garage = Panel("Garage");
        selection->vehicleSelectionPanel = garage;
        loading = Panel("LoadingPanel");
        loader = loading->AddComponent<SceneLoader>();
        // The loader starts its work when the loading panel is first shown, so the scene name must
        // be set before that.
        loader->executeInStart = true;
        selection->loadingPanel = loading;
        return selection;
    }
    // For tests that are content with the defaults. Those that change a field call MakePanel and
    // show the panel themselves.
    LevelSelection* ShowPanel(bool parking) {
        LevelSelection* selection = MakePanel(parking);
        panel->SetActive(true);
        return selection;
    }
    static std::string Status(const LevelSelection& s, int i) {
        return s.levelButtons[i]->transform()->GetChild(s.isParkingMode ? 2 : 0)->gameObject()->GetComponent<engine::Text>()->text;
    }
    static bool LockShown(const LevelSelection& s, int i) {
        return s.levelButtons[i]->transform()->GetChild(s.isParkingMode ? 0 : 1)->gameObject()->activeSelf();
    }
    static float Scale(const LevelSelection& s, int i) { return s.levelButtons[i]->transform()->localScale().x; }

    GameObject* panel = nullptr;
    GameObject* garage = nullptr;
    GameObject* loading = nullptr;
    SceneLoader* loader = nullptr;
};

// A button below the counter is completed, the one equal to it is playable and those above it are
// locked. Counter 3 gives three completed, button 3 to play and two locked; 19 is past the last
// button, so none is left to play.
TEST_F(LevelSelectionTest, CounterMarksEachButtonPlayableCompletedOrLockedInBothLayouts) {
    struct Case {
        int counter;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {0, {"PLAY", "LOCKED", "LOCKED", "LOCKED", "LOCKED", "LOCKED"}},
        {3, {"COMPLETED", "COMPLETED", "COMPLETED", "PLAY", "LOCKED", "LOCKED"}},
        {kButtons - 1, {"COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED", "PLAY"}},
        {19, {"COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED"}},
    };
    for (bool parking : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(parking ? "parking" : "mission") + " counter " + std::to_string(c.counter));
            PlayerPrefs::SetInt(UnlockedKey(parking), c.counter);
            LevelSelection* selection = ShowPanel(parking);
            EXPECT_EQ(selection->levelsUnlocked, c.counter);
            for (int i = 0; i < kButtons; ++i) {
                const bool locked = c.labels[i] == "LOCKED";
                EXPECT_EQ(Status(*selection, i), c.labels[i]) << "button " << i;
                EXPECT_EQ(selection->levelButtons[i]->interactable, !locked) << "button " << i;
                EXPECT_EQ(LockShown(*selection, i), locked) << "button " << i;
            }
        }
    }
}

// The limit is applied on top of the counter: with 3 playable levels and counter 4, buttons 0 to 2
// are completed, but button 3 is locked although the counter has passed it. With counter 2 the
// last playable button can still be played. kAllLevels lifts the limit.
TEST_F(LevelSelectionTest, ButtonsPastThePlayableLevelsStayLockedWhateverTheCounter) {
    struct Case {
        int playable;
        int counter;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {3, 1, {"COMPLETED", "PLAY", "LOCKED", "LOCKED", "LOCKED", "LOCKED"}},
        {3, 2, {"COMPLETED", "COMPLETED", "PLAY", "LOCKED", "LOCKED", "LOCKED"}},
        {3, 4, {"COMPLETED", "COMPLETED", "COMPLETED", "LOCKED", "LOCKED", "LOCKED"}},
        {3, 19, {"COMPLETED", "COMPLETED", "COMPLETED", "LOCKED", "LOCKED", "LOCKED"}},
        {0, 5, {"LOCKED", "LOCKED", "LOCKED", "LOCKED", "LOCKED", "LOCKED"}},
        {LevelSelection::kAllLevels, 4, {"COMPLETED", "COMPLETED", "COMPLETED", "COMPLETED", "PLAY", "LOCKED"}},
    };
    for (bool parking : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(parking ? "parking" : "mission") + " playable " + std::to_string(c.playable) +
                         " counter " + std::to_string(c.counter));
            PlayerPrefs::SetInt(UnlockedKey(parking), c.counter);
            LevelSelection* selection = MakePanel(parking);
            // Must come before the panel is shown, since the buttons are marked at that moment.
            selection->playableLevels = c.playable;
            panel->SetActive(true);
            for (int i = 0; i < kButtons; ++i) {
                const bool locked = c.labels[i] == "LOCKED";
                EXPECT_EQ(Status(*selection, i), c.labels[i]) << "button " << i;
                EXPECT_EQ(selection->levelButtons[i]->interactable, !locked) << "button " << i;
                EXPECT_EQ(LockShown(*selection, i), locked) << "button " << i;
            }
        }
    }
}

TEST_F(LevelSelectionTest, EachModeReadsItsOwnCounter) {
    PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, 4);
    LevelSelection* parking = ShowPanel(true);
    EXPECT_EQ(parking->levelsUnlocked, 0);
    EXPECT_EQ(Status(*parking, 1), "LOCKED");
    // Written just before the mission panel opens, so that panel has both counters to choose from
    // and must show 4, not 2.
    PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, 2);
    LevelSelection* mission = ShowPanel(false);
    EXPECT_EQ(mission->levelsUnlocked, 4);
    EXPECT_EQ(Status(*mission, 4), "PLAY");
}

TEST_F(LevelSelectionTest, ButtonsGrowShrinkAndSettleAtPointNineAfterEighteenWaits) {
    LevelSelection* selection = ShowPanel(false);
    // At 60 frames a second every 0.01 s wait lasts one frame: frame k shows step k.
    std::vector<float> expected;
    // The scale shown is the value before each step: 0 to 1.1 in twelve frames, then 1.2, 1.1,
    // 1.0, 0.9, then 0.8 and 0.9. Adding 0.1 again and again lets rounding build up, hence the
    // comparisons with a tolerance.
    float s = 0;
    for (int i = 0; i < 12; ++i) expected.push_back(s), s += 0.1f;
    for (int i = 0; i < 4; ++i) expected.push_back(s), s -= 0.1f;
    for (int i = 0; i < 2; ++i) expected.push_back(s), s += 0.1f;
    ASSERT_EQ(expected.size(), 18u);
    EXPECT_FLOAT_EQ(Scale(*selection, 0), 1.0f) << "nothing changes before the first wait ends";
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        Frames(1);
        for (int i = 0; i < kButtons; ++i) ASSERT_FLOAT_EQ(Scale(*selection, i), expected[frame]) << "frame " << frame;
    }
    EXPECT_NEAR(expected.back(), 0.9f, 1e-6f);
    EXPECT_NE(expected.back(), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(*selection, 0), expected.back()) << "the buttons stay at 0.9";
    EXPECT_FLOAT_EQ(Scale(*selection, 0), 0.9f);
}

TEST_F(LevelSelectionTest, HidingStopsTheAnimationAndTheNextShowingStartsFromZero) {
    LevelSelection* selection = ShowPanel(false);
    // The first frame shows 0, so the eighth shows 0.7.
    Frames(8);
    const float stopped = Scale(*selection, 0);
    EXPECT_NEAR(stopped, 0.7f, 1e-5f);
    panel->SetActive(false);
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(*selection, 0), stopped);
    panel->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(*selection, 0), 0.0f);
    // With the frame before, that makes the full 18 steps. Had the animation resumed at 0.7
    // instead, the frame above would not have shown 0.
    Frames(17);
    EXPECT_NEAR(Scale(*selection, 0), 0.9f, 1e-5f);
}

TEST_F(LevelSelectionTest, ChoosingALevelStoresItAndLoadsTheModesScene) {
    struct Case {
        bool parking;
        const char* key;
        const char* otherKey;
        const char* scene;
    };
    using K = PreferenceKeys;
    const Case cases[] = {{false, K::kCurrentLevel, K::kCurrentParkingLevel, "GamePlay"},
                          {true, K::kCurrentParkingLevel, K::kCurrentLevel, "GamePlayParking_Mode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine().scenes().Register(c.scene, engine::SceneRecipe{nullptr, [](engine::Scene&, const auto&) {
                                                                    GameObject::Create("level scene root");
                                                                }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The first case leaves its own level key stored, which would make the HasKey check on the
        // other key fail in the second.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(UnlockedKey(c.parking), 5);
        LevelSelection* selection = ShowPanel(c.parking);
        // Enough for the 18 animation steps to finish before the choice is made.
        Frames(20);
        const size_t clicks = Clicks();
        selection->SelectLevel(3);
        // The index is stored as passed, counting from 0. The default of -1 tells a missing key
        // from a stored level 0.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 3);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.otherKey));
        EXPECT_EQ(loader->sceneName_s, c.scene);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_EQ(Clicks(), clicks + 1);
        Frames(320);  // the loading screen's minimum display time
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), c.scene);
        EXPECT_NE(GameObject::Find("level scene root"), nullptr);
    }
}

TEST_F(LevelSelectionTest, BackReturnsToTheGarage) {
    LevelSelection* selection = ShowPanel(true);
    const size_t clicks = Clicks();
    selection->Back();
    EXPECT_TRUE(garage->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(LevelSelectionTest, ButtonWithoutItsChildrenIsLoggedAndTheOthersAreStillMarked) {
    engine::LogCapture capture;
    LevelSelection* selection = MakePanel(true);
    GameObject* bare = Make("Bare", panel->transform());
    // Placed first, so the panel meets the button without children before the others and has to
    // carry on past it. The rest move up by one: with the counter at 0, index 0 is the playable
    // place, so the former first button is now locked.
    selection->levelButtons.insert(selection->levelButtons.begin(), bare->AddComponent<engine::Button>());
    panel->SetActive(true);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Bare' has no child"));
    EXPECT_EQ(Status(*selection, 1), "LOCKED");
    EXPECT_TRUE(selection->levelButtons[0]->interactable);
}

}  // namespace
}  // namespace game
