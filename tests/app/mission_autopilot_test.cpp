#include "app/mission_autopilot.h"
#include "content/game_scenes.h"
#include "content/level_data.h"
#include "core/engine.h"
#include "core/player_prefs.h"
#include "gameplay/game_manager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

const fs::path kAssets = ST_ASSETS_DIR;

// The environment scene is prepared on the loading worker while the autopilot runs frames.
class MissionAutopilotThreads : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("autopilot-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dir_));
        content_ = RegisterGameScenes(*engine_, kAssets);
    }
    void TearDown() override {
        engine_.reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    GameContent content_;
};

TEST_F(MissionAutopilotThreads, CompletesEachShippedLevelWithinItsCountdown) {
    ASSERT_EQ(content_.levelsName.size(), 3u);
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelData data;
        ASSERT_TRUE(LoadLevelData(kAssets / "levels" / "mission" / (content_.levelsName[level] + ".json"), data));
        // Playing the highest unlocked level, with coins already saved.
        PlayerPrefs::SetInt("LevelsUnlocked", level);
        PlayerPrefs::SetInt("Coins", 40);
        std::vector<std::string> transcript;
        const LevelRunResult result =
            MissionAutopilot(*engine_, [&](const std::string& line) { transcript.push_back(line); }).Run(level);

        ASSERT_TRUE(result.complete) << result.reason << "\n" << testing::PrintToString(transcript);
        EXPECT_EQ(result.coinsBefore, 40);
        EXPECT_EQ(result.coinsAfter - result.coinsBefore, data.levelReward);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 40 + data.levelReward);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelsUnlocked", 0), level + 1);
        ASSERT_NE(GameManager::instance, nullptr);
        EXPECT_EQ(GameManager::instance->currentLevel, level);
        EXPECT_GT(GameManager::instance->timeLeft, 0) << "completed only after the countdown ran out";
        EXPECT_LT(result.gameSeconds, data.levelTime);

        // One line per phase, in the order a level is played.
        const char* phases[] = {"start pressed", "pick-up zone", "door pressed", "seated", "drop-off zone",
                                "reward paid", "mission complete"};
        size_t at = 0;
        for (const char* phase : phases) {
            while (at < transcript.size() && transcript[at].find(phase) == std::string::npos) ++at;
            EXPECT_LT(at, transcript.size()) << "no '" << phase << "' line in order";
        }
    }
}

TEST_F(MissionAutopilotThreads, ReplayingAnUnlockedLevelPaysButUnlocksNothing) {
    PlayerPrefs::SetInt("LevelsUnlocked", 2);
    const LevelRunResult result = MissionAutopilot(*engine_, nullptr).Run(0);
    ASSERT_TRUE(result.complete) << result.reason;
    EXPECT_EQ(result.coinsAfter - result.coinsBefore, 100);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsUnlocked", 0), 2);
}

TEST(LevelRunResultTest, JsonLine) {
    LevelRunResult won{"mission", 1, true, "", 10, 160, 52.826};
    EXPECT_EQ(won.Json(),
              R"({"mode":"mission","level":1,"result":"complete","reason":null,"coins_before":10,"coins_after":160,"game_seconds":52.83})");
    LevelRunResult lost{"parking", 2, false, "Time's \"Up\"", 5, 5, 215};
    auto parsed = nlohmann::json::parse(lost.Json());
    EXPECT_EQ(parsed["mode"], "parking");
    EXPECT_EQ(parsed["result"], "fail");
    EXPECT_EQ(parsed["reason"], "Time's \"Up\"");
    EXPECT_EQ(lost.Json().find('\n'), std::string::npos);
}

}  // namespace
}  // namespace game
