/*
 * Checks where the reward components get their tables: from the settings, or from the built-in
 * defaults when a table cannot be used. Each test prepares settings, restarts the engine with them
 * and only then adds the components, because they read the settings of the running engine. The
 * resulting tables are compared, and where a table is bad the logged errors too. Settings come
 * from the shipped file, from values set in code, or from a local file laid over the shipped one.
 */
#include "core/system/logger.h"
#include "core/storage/settings.h"
#include "platform/rewards/achievements.h"
#include "platform/rewards/daily_rewards.h"
#include "platform/rewards/timed_rewards.h"
#include "tests/support/reward_calendar.h"

#include <fstream>

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

class RewardTablesTest : public testing::RestartableEngineTest {};

TEST_F(RewardTablesTest, TheShippedSettingsHoldTheBuiltInTables) {
    const auto shipped = std::filesystem::path(ST_ASSETS_DIR) / "config" / "settings.json";
    // The second path names a file the test does not write, so the shipped settings are read
    // without local changes.
    Restart(engine::Settings::Load(shipped, dataDir_ / "no-local-settings.json"));
    auto* object = engine::GameObject::Create("rewards");
    EXPECT_EQ(object->AddComponent<DailyRewards>()->rewards, DailyRewards::DefaultRewards());
    EXPECT_EQ(object->AddComponent<TimedRewards>()->rewards, TimedRewards::DefaultRewards());
    EXPECT_EQ(object->AddComponent<Achievements>()->titles, Achievements::DefaultTitles());
    // The comparisons above cannot tell a table read from the file from an equal built-in one;
    // this shows that the daily table really is in the settings.
    ASSERT_TRUE(engine_->settings().Has("rewards.daily"));
}

TEST_F(RewardTablesTest, TablesComeFromTheSettingsAndABadOneFallsBackToTheBuiltIn) {
    struct Case {
        const char* name;
        json daily;
        std::vector<Reward> expected;
        // Part of the one error expected, or null when the table is good and no error may be
        // logged.
        const char* logged;
    };
    // A good table is taken at its own length, here three days, and a left-out sprite reads as an
    // empty string. One bad entry drops the whole table: in the last case entry 0 is fine, yet the
    // built-in rewards are expected, not a table of one. The index in the message is that of the
    // bad entry.
    const Case cases[] = {
        {"three days", json::array({{{"unit", "Gems"}, {"reward", 5}, {"sprite", "g"}},
                                    {{"unit", "Coins"}, {"reward", 10}},
                                    {{"unit", "Coins"}, {"reward", 20}}}),
         {{"Gems", 5, "g"}, {"Coins", 10, ""}, {"Coins", 20, ""}}, nullptr},
        {"empty", json::array(), DailyRewards::DefaultRewards(), "settings: rewards.daily: needs at least 1 entry"},
        {"not a list", json("100"), DailyRewards::DefaultRewards(), "settings: rewards.daily: expected an array"},
        {"amount missing", json::array({{{"unit", "Coins"}}}), DailyRewards::DefaultRewards(),
         "settings: rewards.daily[0].reward: missing"},
        {"amount of another type", json::array({{{"unit", "Coins"}, {"reward", "many"}}}),
         DailyRewards::DefaultRewards(), "settings: rewards.daily[0].reward: expected a whole number"},
        {"negative amount", json::array({{{"unit", "Coins"}, {"reward", -5}}}), DailyRewards::DefaultRewards(),
         "settings: rewards.daily[0].reward: must be between 0 and"},
        {"entry not an object", json::array({{{"unit", "Coins"}, {"reward", 5}}, 7}), DailyRewards::DefaultRewards(),
         "settings: rewards.daily[1]: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings settings;
        settings.Set("rewards.daily", c.daily);
        // Settings reach the components through the engine, so each case needs a restart. The
        // capture starts after it and counts just what reading the table logs.
        Restart(settings);
        LogCapture capture;
        auto* daily = engine::GameObject::Create("rewards")->AddComponent<DailyRewards>();
        EXPECT_EQ(daily->rewards, c.expected);
        if (c.logged) EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged));
        else EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        // Read again (by another scene's component): said once all the same.
        EXPECT_EQ(ReadSettingsObjects("rewards.daily", DailyRewards::DefaultRewards(), &Reward::Read), c.expected);
        // The capture spans both reads, so this is their total: 1 means that the second read fell
        // back to the built-in table without another error.
        EXPECT_EQ(capture.Count(LogLevel::Error), c.logged ? 1u : 0u);
    }
    // A timed entry is a reward with its wait beside it, both read from one flat JSON object: 7
    // Coins after 60 seconds.
    engine::Settings settings;
    settings.Set("rewards.timed", json::array({{{"unit", "Coins"}, {"reward", 7}, {"waitSeconds", 60}}}));
    Restart(settings);
    auto* timed = engine::GameObject::Create("rewards")->AddComponent<TimedRewards>();
    EXPECT_EQ(timed->rewards, (std::vector<TimedRewards::Entry>{{{"Coins", 7, ""}, 60}}));
}

// A bad table in the data folder's settings file is reported naming that file and the member.
TEST_F(RewardTablesTest, ABadLocalTableNamesTheLocalFileAndTheMember) {
    struct Case {
        const char* name;
        const char* local;  // the data folder's settings.json
        const char* member;  // follows "<local file>: " in the error
    };
    // Each case spoils one table, timed or achievements, and leaves the other to the shipped file.
    // The upper limits are 1000000 for a reward and 2592000 seconds, or 30 days, for a wait. The
    // values beyond them, 2147483647 and 2000000000, still fit a signed 32-bit integer, so it is
    // the range check that has to refuse them.
    const Case cases[] = {
        {"timed wait missing", R"({"rewards": {"timed": [{"unit": "Coins", "reward": 7}]}})",
         "rewards.timed[0].waitSeconds: missing"},
        {"timed wait negative",
         R"({"rewards": {"timed": [{"unit": "Coins", "reward": 7, "waitSeconds": -1}]}})",
         "rewards.timed[0].waitSeconds: must be between 0 and"},
        {"timed reward past any sense",
         R"({"rewards": {"timed": [{"unit": "Coins", "reward": 2147483647, "waitSeconds": 60}]}})",
         "rewards.timed[0].reward: must be between 0 and 1000000, is 2147483647"},
        {"wait of a lifetime",
         R"({"rewards": {"timed": [{"unit": "Coins", "reward": 7, "waitSeconds": 2000000000}]}})",
         "rewards.timed[0].waitSeconds: must be between 0 and 2592000"},
        {"sprite a number",
         R"({"rewards": {"timed": [{"unit": "Coins", "reward": 7, "sprite": 3, "waitSeconds": 1}]}})",
         "rewards.timed[0].sprite: expected a string"},
        {"title a number", R"({"rewards": {"achievements": ["Drive", 12]}})",
         "rewards.achievements[1]: expected a string"},
        {"no titles", R"({"rewards": {"achievements": []}})", "rewards.achievements: needs at least 1 entry"},
    };
    const auto shipped = std::filesystem::path(ST_ASSETS_DIR) / "config" / "settings.json";
    const auto local = dataDir_ / "settings.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary: it replaces the text of the case before and is closed at the
        // end of this statement, so the file is complete when Load reads it.
        std::ofstream(local) << c.local;
        Restart(engine::Settings::Load(shipped, local));
        EXPECT_TRUE(engine_->settings().errors().empty());  // of the right kind: applied, checked when read
        LogCapture capture;
        // Both components are added in every case though one table is bad. The good one comes from
        // the shipped file, whose tables equal the built-in ones, so both comparisons hold and
        // exactly one error is left to count.
        auto* object = engine::GameObject::Create("rewards");
        EXPECT_EQ(object->AddComponent<TimedRewards>()->rewards, TimedRewards::DefaultRewards());
        EXPECT_EQ(object->AddComponent<Achievements>()->titles, Achievements::DefaultTitles());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, local.string() + ": " + c.member));
    }
}

}  // namespace
}  // namespace platform
