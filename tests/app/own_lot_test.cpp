/*
 * Puts levels of the player's own into the data folder and checks how they are listed, numbered
 * and played. A level is a file in the parking or mission folder under PlayerLevels::kFolder;
 * Refresh picks it up, and the playable ones are numbered after the shipped levels, which is the
 * number the autopilot is given. Refresh has to follow the writing of the files, because the
 * scenes were registered in SetUp while the folder was still empty. Playing such a level must
 * leave coins and unlocked levels as they were.
 */
#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"
#include "content/level_check.h"
#include "content/level_fingerprint.h"
#include "content/lot_file.h"
#include "content/player_levels.h"
#include "core/storage/durable_file.h"
#include "core/storage/player_prefs.h"
#include "gameplay/replay_recorder.h"
#include "progress/preference_keys.h"
#include "tests/app/registered_game.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

// The parking scene and its navigation mesh are prepared on the loading worker.
class OwnLotThreads : public RegisteredGame {};

TEST_F(OwnLotThreads, ALotSavedByTheEditorPassesTheCheckAndTheAutopilotParksInIt) {
    LotGrid grid;
    ASSERT_TRUE(grid.Apply(LotGrid::Tool::Cone, 2, 12));
    ASSERT_TRUE(grid.Apply(LotGrid::Tool::Cone, 14, 12));
    ASSERT_TRUE(grid.Apply(LotGrid::Tool::Barrier, 1, 20));
    // The cell one row past the bay's own is refused too, so the clear area is larger than the
    // single cell that bay() names.
    ASSERT_FALSE(grid.Apply(LotGrid::Tool::Barrier, grid.bay().column, grid.bay().row + 1)) << "the bay stays clear";
    const std::filesystem::path folder = dir_ / PlayerLevels::kFolder / "parking";
    std::string error;
    ASSERT_TRUE(LotFile::Save(grid, folder, "Test lot", error)) << error;

    // Reading the file back shows that saving loses nothing the editor needs: the obstacles, the
    // bay and the start.
    const std::optional<LotGrid> reopened = LotFile::ReadGrid(folder / "Test lot.json", error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(reopened->Rows(), grid.Rows());
    EXPECT_EQ(reopened->bay(), grid.bay());
    EXPECT_EQ(reopened->start(), grid.start());
    LevelCheck check(kAssets, false, dir_ / PlayerLevels::kFolder);
    // An empty list means the check has nothing to complain of.
    EXPECT_EQ(check.Run(), std::vector<std::string>{});

    content_.playerLevels->Refresh();
    ASSERT_EQ(content_.playerLevels->LayoutNames(true), std::vector<std::string>{"my/Test lot"});
    // The callback reads content_ when it is called, so it sees the refreshed list. Capturing the
    // fixture works because TearDown destroys the engine first.
    engine_->AddSystem<ReplayRecorder>(*engine_, [this](const std::string& mode, int level) {
        return LevelFingerprint(kAssets, content_, mode, level);
    });
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 25);
    // Any value that the run could raise or overwrite would do. The lot's own number lies far
    // above 3, so progress stored from it would be noticed.
    PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, 3);
    // Shipped lots are numbered from 0, so with 60 of them the first lot of one's own is number
    // 60.
    const int level = static_cast<int>(content_.parkingLevelsName.size());
    std::vector<std::string> transcript;
    const LevelRunResult result =
        ParkingAutopilot(*engine_, [&](const std::string& line) { transcript.push_back(line); }).Run(level);

    ASSERT_TRUE(result.complete) << result.reason << "\n" << ::testing::PrintToString(transcript);
    EXPECT_EQ(result.coinsAfter, result.coinsBefore) << "a level of one's own pays nothing";
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, 0), 3) << "and unlocks nothing";
    // The layout is called "my/Test lot", and its slash becomes a hyphen here, which keeps the
    // replay in the best-run folder itself and not in a folder below it.
    EXPECT_TRUE(std::filesystem::exists(dir_ / ReplayRecorder::kFolder / ReplayRecorder::kBestFolder / "parking-my-Test lot.replay"))
        << "its best run is kept under its own name";
}

TEST_F(OwnLotThreads, AMissionOfOnesOwnIsPlayedInTheGamesEnvironmentAndPaysNothing) {
    const std::filesystem::path mine = dir_ / PlayerLevels::kFolder / "mission" / "Mine.json";
    std::filesystem::create_directories(mine.parent_path());
    // A copy of a shipped mission can be completed and carries a reward, so unchanged coins must
    // come from its being the player's own. The folder is created first because copy_file doesn't
    // do it.
    std::filesystem::copy_file(kAssets / "levels" / "mission" / "level1.json", mine);
    content_.playerLevels->Refresh();
    ASSERT_EQ(content_.playerLevels->LayoutNames(false), std::vector<std::string>{"my/Mine"});
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 25);
    const int level = static_cast<int>(content_.levelsName.size());
    std::vector<std::string> transcript;
    const LevelRunResult result =
        MissionAutopilot(*engine_, [&](const std::string& line) { transcript.push_back(line); }).Run(level);
    ASSERT_TRUE(result.complete) << result.reason << "\n" << ::testing::PrintToString(transcript);
    EXPECT_EQ(result.coinsAfter, result.coinsBefore);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, 0), 0);
}

TEST_F(OwnLotThreads, ABrokenLotIsListedWithItsReasonAndNotNumbered) {
    const std::filesystem::path folder = dir_ / PlayerLevels::kFolder / "parking";
    LotGrid walled;
    // A barrier is asked for in every column of row 8, which leaves no way across. Save accepts
    // the lot all the same, and the problem comes to light when the folder is listed.
    for (int column = 0; column < LotGrid::kColumns; ++column) walled.Apply(LotGrid::Tool::Barrier, column, 8);
    std::string error;
    ASSERT_TRUE(LotFile::Save(walled, folder, "Walled", error)) << error;
    ASSERT_TRUE(LotFile::Save(LotGrid{}, folder, "Open", error)) << error;
    ASSERT_TRUE(engine::DurableFile::Replace(folder / "Cut short.json", "{\"time\": 60, \"reward\""));

    content_.playerLevels->Refresh();
    const std::vector<PlayerLevels::Entry> entries = content_.playerLevels->Entries(true);
    ASSERT_EQ(entries.size(), 3u);
    // Entries come in order of name, not in the order the files were written, which was Walled,
    // Open, Cut short.
    EXPECT_EQ(entries[0].name, "Cut short");
    EXPECT_NE(entries[0].problem.find("Cut short.json"), std::string::npos) << entries[0].problem;
    EXPECT_TRUE(entries[1].playable()) << entries[1].problem;
    EXPECT_EQ(entries[2].name, "Walled");
    EXPECT_NE(entries[2].problem.find("spot.position"), std::string::npos) << entries[2].problem;
    // Numbers count playable lots alone: Open is entry 1 of the full list but has number 0, which
    // is the index FileOf takes.
    EXPECT_EQ(content_.playerLevels->LayoutNames(true), std::vector<std::string>{"my/Open"});
    EXPECT_EQ(content_.playerLevels->FileOf(true, 0), folder / "Open.json");
}

}  // namespace
}  // namespace game::testing
