/*
 * Checks which progression events a level queues as it starts, fails or completes. The tests play
 * mission and parking levels with the analytics controller present or left out, then read the
 * service's queue back as short strings.
 */
#include "analytics/game_analytics_controller.h"
#include "platform/analytics/analytics_service.h"
#include "progress/preference_keys.h"
#include "tests/gameplay/mission_level.h"
#include "tests/gameplay/parking_level.h"

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

// Has to run before StartLevel, since the start event is reported as the level begins and nothing
// is queued without a controller.
void AddAnalytics() { engine::GameObject::Create("Analytics")->AddComponent<GameAnalyticsController>(); }

// The progression events queued for the collector, as "status name".
std::vector<std::string> Progression() {
    std::vector<std::string> events;
    // SIZE_MAX asks for the whole queue; each line in it is a JSON document of its own.
    for (const std::string& line : platform::AnalyticsService::Current().queue().Front(SIZE_MAX)) {
        const auto event = nlohmann::json::parse(line);
        // Reading the kind with a default lets events of another kind, or with none, be skipped
        // instead of throwing.
        if (event.value("kind", "") == "progression")
            events.push_back(event["status"].get<std::string>() + " " + event["progression"].get<std::string>());
    }
    return events;
}

TEST_F(MissionLevelTest, AMissionLevelReportsItsStartAndItsFailure) {
    AddAnalytics();
    // The saved number is where the "LevelNo3" in the expected events comes from.
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, 3);
    StartLevel();
    level().MissionFail(0);
    EXPECT_EQ(Progression(), (std::vector<std::string>{"start LevelNo3", "fail LevelNo3"}));
}

TEST_F(MissionLevelTest, WithoutAnAnalyticsControllerNothingIsReported) {
    StartLevel();
    level().MissionComplete();
    EXPECT_TRUE(Progression().empty());
}

TEST_F(ParkingLevelTest, AParkingLevelReportsItsStartAndItsCompletion) {
    AddAnalytics();
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, 7);
    PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, 7);
    StartLevel();
    level().StartGame();
    DriveIntoFinish();
    EXPECT_EQ(Progression(), (std::vector<std::string>{"start LevelNo7", "complete LevelNo7"}));
}

}  // namespace
}  // namespace game::testing
