/*
 * Lets GameAutopilot play from the start scene and checks its Result and JSON summary against the
 * saved preferences, the active scene and the transcript. The long test is one story whose steps
 * depend on their order: a fresh install is played, the grids are read, the saved progress is
 * moved to the last levels, and the engine is rebuilt on the same folder for a second run. The
 * shorter tests play no level: one runs an engine without scenes, the others fill in a Result by
 * hand to try complete() and Json().
 */
#include "app/game_autopilot.h"
#include "content/garage_builder.h"
#include "content/level_selection_builder.h"
#include "content/menu_panels_builder.h"
#include "core/ui/button.h"
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "core/ui/text.h"
#include "core/ui/ui_queries.h"
#include "progress/preference_keys.h"
#include "tests/app/registered_game.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using Grid = LevelSelectionBuilder;
using Menu = MenuPanelsBuilder;
using Played = std::vector<std::pair<std::string, int>>;

// Every scene is prepared on the loading worker while the autopilot runs frames.
class GameAutopilotThreads : public RegisteredGame {
protected:
    // Plays up to the given number of levels in each mode. The transcript is emptied first, so
    // Said speaks only of the latest run.
    GameAutopilot::Result Play(int levels) {
        transcript_.clear();
        return GameAutopilot(*engine_, [this](const std::string& line) { transcript_.push_back(line); }, levels).Run();
    }
    // A later launch of the game on the same data folder.
    void Relaunch() {
        // The old engine is destroyed before the new one is built; a plain assignment would
        // construct the second while the first still had the data folder in use.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dir_));
        content_ = RegisterGameScenes(*engine_, kAssets);
    }
    // The status label of every button of a mode's grid, opened from the menu's main panel.
    std::vector<std::string> GridLabels(bool parking) {
        engine::SceneManager::LoadScene("MainMenu");
        engine_->RunFrames(2);
        std::vector<std::string> labels;
        // The presses run left to right and stop at the first that fails, since each button
        // belongs to the panel opened by the one before. A failed press returns an empty list,
        // which then fails the caller's comparison.
        if (!engine::UiQueries::PressButton(Menu::kPlayButton) ||
            !engine::UiQueries::PressButton(parking ? Menu::kParkingModeButton : Menu::kMissionModeButton) ||
            !engine::UiQueries::PressButton(GarageBuilder::kSelectButton))
            return labels;
        engine_->RunFrames(30);  // the buttons pop in
        const int buttons = parking ? Grid::kParkingButtons : Grid::kMissionButtons;
        for (int level = 0; level < buttons; ++level) {
            engine::Button* button = engine::UiQueries::FindButton(Grid::ButtonName(parking, level));
            // A button or label that is not found becomes "<missing>" in its own place, so the
            // labels after it keep their level numbers.
            engine::Transform* status = button ? button->transform()->Find(Grid::kStatusLabel) : nullptr;
            labels.push_back(status ? status->gameObject()->GetComponent<engine::Text>()->text : "<missing>");
        }
        return labels;
    }
    static Played LevelsOf(const GameAutopilot::Result& run) {
        Played played;
        for (const LevelRunResult& level : run.levels) played.emplace_back(level.mode, level.level);
        return played;
    }
    // Adds up what each level paid: levels going from 0 to 100 and from 100 to 250 coins give 250.
    static int Earned(const GameAutopilot::Result& run) {
        int earned = 0;
        for (const LevelRunResult& level : run.levels) earned += level.coinsAfter - level.coinsBefore;
        return earned;
    }
    bool Said(const std::string& what) const { return InOrder(transcript_, {what}); }

    std::vector<std::string> transcript_;
};

TEST_F(GameAutopilotThreads, AFreshInstallPlaysThreeLevelsOfEachModeAndALaterLaunchIsAskedNothingAndStillPlays) {
    // The rest of the test counts on these sizes: 19 and 59 below are the last levels, counted
    // from 0.
    ASSERT_EQ(content_.levelsName.size(), 20u);
    ASSERT_EQ(content_.parkingLevelsName.size(), 60u);
    const GameAutopilot::Result first = Play(3);
    ASSERT_TRUE(first.complete()) << first.reason << "\n" << ::testing::PrintToString(transcript_);
    EXPECT_TRUE(first.consentAsked);
    EXPECT_TRUE(first.policyAsked);
    EXPECT_TRUE(Said("pressed ConsentYesButton") && Said("pressed AcceptPolicyButton"));
    EXPECT_EQ(LevelsOf(first),
              (Played{{"mission", 0}, {"mission", 1}, {"mission", 2}, {"parking", 0}, {"parking", 1}, {"parking", 2}}));
    EXPECT_TRUE(first.stoppedEarly.empty());
    // Coins: nothing but the levels paid any, and each overlay was let count to its end.
    EXPECT_GT(Earned(first), 0);
    // A fresh install starts with no coins, so the total must equal the sum of what the levels
    // paid.
    EXPECT_EQ(first.coins, Earned(first));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCoins, -1), first.coins);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kGameEarnings, -1), first.coins);
    // Levels count from 0, so completing 0, 1 and 2 leaves 3 as the highest open one.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, -1), 3);
    const auto summary = nlohmann::json::parse(first.Json());
    EXPECT_EQ(summary["levels"].size(), 6u);
    EXPECT_EQ(summary["levels"][5]["mode"], "parking");
    EXPECT_EQ(summary["complete"], true);
    EXPECT_EQ(summary["coins"], first.coins);
    EXPECT_EQ(summary["data_dir"], dir_.string());
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainMenu") << "home after the last level";

    // Three levels per mode completed, the fourth open to play.
    for (bool parking : {false, true}) {
        SCOPED_TRACE(parking ? "parking grid" : "mission grid");
        // Starts with each button locked, then overwrites the first four, so a level opened too
        // early fails the comparison too.
        std::vector<std::string> expected(parking ? Grid::kParkingButtons : Grid::kMissionButtons, "LOCKED");
        expected[0] = expected[1] = expected[2] = "COMPLETED";
        expected[3] = "PLAY";
        EXPECT_EQ(GridLabels(parking), expected);
    }

    // A later launch of a player who has reached each mode's last level: no questions; the
    // highest open level is the last, whose NEXT leads back to the menu.
    PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, 19);
    PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, 59);
    Relaunch();
    const GameAutopilot::Result second = Play(3);
    ASSERT_TRUE(second.complete()) << second.reason << "\n" << ::testing::PrintToString(transcript_);
    EXPECT_FALSE(second.consentAsked);
    EXPECT_FALSE(second.policyAsked);
    EXPECT_FALSE(Said("Consent") || Said("Policy")) << ::testing::PrintToString(transcript_);
    // Three levels were allowed, but each mode begins at its highest open level and there is none
    // after it, so one level per mode is played and both modes are listed as stopped early.
    EXPECT_EQ(LevelsOf(second), (Played{{"mission", 19}, {"parking", 59}}));
    EXPECT_EQ(second.stoppedEarly, (std::vector<std::string>{"mission", "parking"}));
    EXPECT_TRUE(Said("mission mode stops early after 1 of 3"));
    // The coins of the first run must have been saved and read back by the new engine.
    EXPECT_EQ(second.levels[0].coinsBefore, first.coins);
    EXPECT_EQ(second.coins, first.coins + Earned(second));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, -1), 19) << "the last level unlocks nothing";
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, -1), 59);
}

TEST(GameAutopilotTest, AStartSceneThatNeverComesUpEndsTheRunWithTheReason) {
    engine::EngineOptions options;
    options.seed = 4242;
    engine::Engine bare(options);  // no scenes registered: "Start" never loads
    std::vector<std::string> transcript;
    const GameAutopilot::Result run =
        GameAutopilot(bare, [&](const std::string& line) { transcript.push_back(line); }).Run();
    EXPECT_FALSE(run.complete());
    EXPECT_TRUE(run.levels.empty());
    // With no scene to show either screen, the wait runs out, and its message becomes the reason
    // in the Result and the summary.
    EXPECT_EQ(run.reason, "the consent question or the main menu did not come up within 30 s of frames");
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript.back().find("not complete"), std::string::npos) << transcript.back();
    const auto summary = nlohmann::json::parse(run.Json());
    EXPECT_EQ(summary["complete"], false);
    EXPECT_EQ(summary["reason"], run.reason);
    EXPECT_EQ(summary["levels"], nlohmann::json::array());
    // The seed is said near the start and in the summary, so the run can be played again.
    ASSERT_GE(transcript.size(), 2u);
    EXPECT_NE(transcript[1].find("] seed 4242"), std::string::npos) << transcript[1];
    EXPECT_EQ(summary["seed"], 4242);
}

TEST(GameAutopilotTest, ARunIsCompleteOnlyWhenItPlayedLevelsAndCompletedEachOfThem) {
    const LevelRunResult won{"mission", 0, true, "", 0, 100, 40, {}};
    const LevelRunResult lost{"parking", 1, false, "Time's Up", 100, 100, 75, {}};
    struct Case {
        std::vector<LevelRunResult> levels;
        std::string reason;
        bool complete;
    };
    // A run counts as complete only with at least one level, none of them lost, and no reason
    // given. The last case shows that a won level does not help when the run broke off afterwards.
    const Case cases[] = {
        {{won, won}, "", true},
        {{}, "", false},
        {{won, lost}, "", false},
        {{won}, "the button HomeButton did not come up within 30 s of frames", false},
    };
    for (const Case& c : cases) {
        GameAutopilot::Result run;
        run.levels = c.levels;
        run.reason = c.reason;
        EXPECT_EQ(run.complete(), c.complete) << c.levels.size() << " level(s), reason '" << c.reason << "'";
        EXPECT_EQ(nlohmann::json::parse(run.Json())["complete"], c.complete);
    }
    // A problem with saving is reported in fields of its own, and a Result without one says the
    // progress was saved.
    GameAutopilot::Result unsaved;
    unsaved.levels = {won};
    unsaved.progressProblem = "/data/prefs.db was removed and cannot be made again";
    const auto summary = nlohmann::json::parse(unsaved.Json());
    EXPECT_EQ(summary["progress_saved"], false);
    EXPECT_EQ(summary["progress_problem"], unsaved.progressProblem);
    EXPECT_EQ(nlohmann::json::parse(GameAutopilot::Result{}.Json())["progress_saved"], true);
}

// Paths are bytes: a data folder or a reason that is not UTF-8 still gives a summary that
// parses and tells the bytes apart.
TEST(GameAutopilotTest, TheSummaryOfARunInAFolderNamedInAnyBytesParses) {
    GameAutopilot::Result run;
    // The bytes ff and fe cannot occur in UTF-8, while c3 a9 is a valid two-byte character; the
    // reason and the level's message below carry other invalid sequences.
    run.dataDir = "/tmp/st-\xff\xfe-caf\xc3\xa9";
    run.reason = "level file \xc0\xaf not loaded";
    run.levels.push_back({"mission", 0, false, "offroad\x80.json: not valid JSON", 0, 0, 1, {}});
    std::string text;
    // The JSON library throws by default when it writes a string that is not UTF-8, so the bytes
    // have to be converted before that.
    ASSERT_NO_THROW(text = run.Json());
    const auto summary = nlohmann::json::parse(text);
    // Each invalid byte comes out as a backslash, an x and two hex digits, so ff turns into four
    // plain characters, while the valid pair is kept as it is.
    EXPECT_EQ(summary["data_dir"], "/tmp/st-\\xff\\xfe-caf\xc3\xa9");
    EXPECT_EQ(summary["complete"], false);
    EXPECT_EQ(summary["levels"].size(), 1u);
}

}  // namespace
}  // namespace game::testing
