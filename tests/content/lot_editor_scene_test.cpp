/*
 * Works the lot editor through its buttons and keys and judges it by the file it writes, the
 * labels it shows and the preferences it stores. One test draws a lot, saves it and follows TEST
 * DRIVE into the parking scene. The other opens a lot saved beforehand, changes it and leaves
 * without saving. Both use the fixture's data folder, so reading the file back shows what really
 * reached the disk.
 */
#include "content/lot_editor_builder.h"
#include "content/lot_file.h"
#include "content/player_levels.h"
#include "core/storage/player_prefs.h"
#include "gameplay/game_manager_parking_mode.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"
#include "tests/support/keyboard_probe.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using E = LotEditorBuilder;

// TEST DRIVE loads the parking scene, which is prepared on the loading worker.
class LotEditorSceneThreads : public GameScenesTest {
protected:
    // The name has to match the one the editor gives its cell buttons: prefix, column, row, parted
    // by single spaces.
    static std::string CellName(int column, int row) {
        return std::string(E::kCellPrefix) + " " + std::to_string(column) + " " + std::to_string(row);
    }
};

TEST_F(LotEditorSceneThreads, PlacedByMouseAndKeysSavedAndTestDrivenAsTheNextParkingLevel) {
    Launch(E::kSceneName);  // nothing chosen to edit: a new lot
    ASSERT_TRUE(Press("Tool2"));  // cones
    ASSERT_TRUE(Press(CellName(2, 12)));
    engine::testing::TapKey(*engine, engine::KeyCode::Alpha1);  // barriers, placed by the keys
    constexpr int kAside = 4;  // cells right of the start: clear of the way it drives
    for (int step = 0; step < kAside; ++step) engine::testing::TapKey(*engine, engine::KeyCode::RightArrow);
    Frames(2);
    // Four steps to the right end at column kColumns / 2 + 4 in row 2, which means that the keys
    // set out from the middle column of that row.
    ASSERT_EQ(engine::testing::FocusedButtonName(), CellName(LotGrid::kColumns / 2 + kAside, 2)) << "from the start on";
    engine::testing::TapKey(*engine, engine::KeyCode::Return);
    ASSERT_TRUE(Press(E::kSaveButton));

    const std::filesystem::path file = PlayerLevels::FolderIn(dataDir) / "parking" / "My lot 1.json";
    std::string error;
    const std::optional<LotGrid> saved = LotFile::ReadGrid(file, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->At(2, 12), LotGrid::Cell::Cone);
    EXPECT_EQ(saved->At(LotGrid::kColumns / 2 + kAside, 2), LotGrid::Cell::Barrier);
    EXPECT_NE(LabelOf(E::kStatusLabel).find("it is in MY LEVELS"), std::string::npos) << LabelOf(E::kStatusLabel);

    ASSERT_TRUE(Press(E::kTestDriveButton));
    ASSERT_TRUE(RunUntilScene(GameManagerParkingMode::kParkingScene));
    ASSERT_TRUE(RunUntil([] { return GameManagerParkingMode::instance != nullptr; }));
    // The game's own levels take the indexes from 0 on, so with N of them the first player's lot
    // gets index N.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentParkingLevel, -1), static_cast<int>(content.parkingLevelsName.size()));
    ASSERT_TRUE(GameManagerParkingMode::instance->levelInfo) << "the lot was built";
    EXPECT_EQ(GameManagerParkingMode::instance->levelInfo->gameObject()->name(), "my/My lot 1");
    EXPECT_EQ(GameManagerParkingMode::instance->levelNo->text, "My lot 1") << "named, not numbered";
}

TEST_F(LotEditorSceneThreads, EditOpensTheSavedGridAndBackWarnsOnceBeforeLeavingChangesBehind) {
    LotGrid grid;
    ASSERT_TRUE(grid.Apply(LotGrid::Tool::Barrier, 0, 0));
    std::string error;
    ASSERT_TRUE(LotFile::Save(grid, PlayerLevels::FolderIn(dataDir) / "parking", "Corner", error)) << error;
    Launch(E::kSceneName);
    PlayerPrefs::SetString(PreferenceKeys::kEditedLot, "Corner");  // as EDIT stores it
    // The choice is stored after Launch has already opened the editor with nothing chosen, so the
    // scene is loaded again to start with it.
    engine::SceneManager::LoadScene(E::kSceneName);
    Frames(2);
    EXPECT_EQ(LabelOf("EditorTitle"), "LOT EDITOR: Corner");
    ASSERT_TRUE(Press("Tool5"));  // erase
    ASSERT_TRUE(Press(CellName(0, 0)));
    EXPECT_EQ(LabelOf("EditorTitle"), "LOT EDITOR: Corner *") << "an unsaved change shows";
    ASSERT_TRUE(Press(E::kBackButton));
    // A scene change begun by BACK would need some frames to show, so checking at once could miss
    // it.
    Frames(30);
    EXPECT_EQ(ActiveScene(), E::kSceneName) << "unsaved changes are not left at the first BACK";
    EXPECT_NE(LabelOf(E::kStatusLabel).find("not saved"), std::string::npos) << LabelOf(E::kStatusLabel);
    ASSERT_TRUE(Press(E::kBackButton));
    EXPECT_TRUE(RunUntilScene("MainMenu"));
    // The erased cell changed the grid in the editor alone. The file still holds the barrier put
    // there before the launch.
    EXPECT_EQ(LotFile::ReadGrid(PlayerLevels::FolderIn(dataDir) / "parking" / "Corner.json", error)->At(0, 0),
              LotGrid::Cell::Barrier)
        << "BACK does not save";
}

}  // namespace
}  // namespace game::testing
