/*
 * Checks where the reward components get their tables: from the settings if these are well formed,
 * otherwise from the tables built into the code. Each test restarts the engine with the settings
 * it wants and only then adds the components, whose tables are compared straight after. The log
 * tells a table that was read from one that was replaced.
 */
#include "core/logger.h"
#include "core/settings.h"
#include "platform/achievements.h"
#include "platform/daily_rewards.h"
#include "platform/timed_rewards.h"
#include "tests/support/reward_calendar.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

class RewardTablesTest : public testing::RestartableEngineTest {};

TEST_F(RewardTablesTest, TheShippedSettingsHoldTheBuiltInTables) {
    const auto shipped = std::filesystem::path(ST_ASSETS_DIR) / "config" / "settings.json";
    // The second path is a file this test does not create, so only the shipped settings count.
    Restart(engine::Settings::Load(shipped, dataDir_ / "no-local-settings.json"));
    auto* object = engine::GameObject::Create("rewards");
    EXPECT_EQ(object->AddComponent<DailyRewards>()->rewards, DailyRewards::DefaultRewards());
    EXPECT_EQ(object->AddComponent<TimedRewards>()->rewards, TimedRewards::DefaultRewards());
    EXPECT_EQ(object->AddComponent<Achievements>()->titles, Achievements::DefaultTitles());
    // Without this check the comparisons above could pass with no table in the settings at all, as
    // the fallback gives the same values.
    ASSERT_TRUE(engine_->settings().Has("rewards.daily"));
}

TEST_F(RewardTablesTest, TablesComeFromTheSettingsAndABadOneFallsBackToTheBuiltIn) {
    struct Case {
        const char* name;
        json daily;
        std::vector<Reward> expected;
        const char* logged;
    };
    // A missing sprite is allowed and becomes an empty string, but a missing or non-numeric amount
    // rejects the whole table, not just its entry.
    const Case cases[] = {
        {"three days", json::array({{{"unit", "Gems"}, {"reward", 5}, {"sprite", "g"}},
                                    {{"unit", "Coins"}, {"reward", 10}},
                                    {{"unit", "Coins"}, {"reward", 20}}}),
         {{"Gems", 5, "g"}, {"Coins", 10, ""}, {"Coins", 20, ""}}, nullptr},
        {"empty", json::array(), DailyRewards::DefaultRewards(), "not a non-empty list"},
        {"not a list", json("100"), DailyRewards::DefaultRewards(), "not a non-empty list"},
        {"amount missing", json::array({{{"unit", "Coins"}}}), DailyRewards::DefaultRewards(), "rewards.daily"},
        {"amount of another type", json::array({{{"unit", "Coins"}, {"reward", "many"}}}),
         DailyRewards::DefaultRewards(), "rewards.daily"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings settings;
        settings.Set("rewards.daily", c.daily);
        Restart(settings);
        // Capturing begins after the restart, so the count of errors covers only the component's
        // reading of its table.
        LogCapture capture;
        auto* daily = engine::GameObject::Create("rewards")->AddComponent<DailyRewards>();
        EXPECT_EQ(daily->rewards, c.expected);
        if (c.logged) EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged));
        else EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    }
    engine::Settings settings;
    settings.Set("rewards.timed", json::array({{{"unit", "Coins"}, {"reward", 7}, {"waitSeconds", 60}}}));
    Restart(settings);
    auto* timed = engine::GameObject::Create("rewards")->AddComponent<TimedRewards>();
    // The wait is kept beside the reward: 7 coins after 60 seconds.
    EXPECT_EQ(timed->rewards, (std::vector<TimedRewards::Entry>{{{"Coins", 7, ""}, 60}}));
}

}  // namespace
}  // namespace platform
