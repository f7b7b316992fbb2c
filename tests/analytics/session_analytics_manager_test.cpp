/*
 * Runs the game several times over one data folder to check how sessions are counted, play time is
 * added up and time marks become analytics events. An AnalyticsRun owns its engine, so ending one
 * and making the next stands for quitting and reopening the game; PlayerPrefs and the queued
 * events stay in the folder between them. The tests advance with Play, then read the queued event
 * names or the stored numbers. Marks are given in minutes, while the clocks run in game seconds.
 */
#include "ads/ads_analytics_controller.h"
#include "analytics/game_analytics_controller.h"
#include "analytics/session_analytics_manager.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/storage/player_prefs.h"
#include "core/system/reachability.h"
#include "core/flow/time.h"
#include "platform/analytics/analytics_service.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace game {
namespace {

using engine::NetworkReachability;

// One run of the game on a data folder that outlives it: the analytics wrappers and a
// session manager with the given marks, started by the first frame.
class AnalyticsRun {
public:
    AnalyticsRun(const std::filesystem::path& dataDir, std::vector<SessionAnalyticsManager::TimeEvent> sessionMarks = {},
                 std::vector<SessionAnalyticsManager::TimeEvent> playMarks = {})
        : engine_(std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dataDir))) {
        auto* object = engine::GameObject::Create("Analytics");
        // Kept inactive until the marks are filled in, so the manager does not start with empty
        // lists.
        object->SetActive(false);
        object->AddComponent<GameAnalyticsController>();
        object->AddComponent<AdsAnalyticsController>();
        manager = object->AddComponent<SessionAnalyticsManager>();
        manager->sessionTimeEvents = std::move(sessionMarks);
        manager->playTimeEvents = std::move(playMarks);
        object->SetActive(true);
        engine_->Frame(1.0 / 60.0);
    }
    // Game seconds, in 60 Hz frames.
    void Play(double seconds) { engine_->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // The design events queued for the collector, by name.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const std::string& line : platform::AnalyticsService::Current().queue().Front(SIZE_MAX)) {
            const auto event = nlohmann::json::parse(line);
            if (event.value("kind", "") == "design") names.push_back(event["event"]);
        }
        return names;
    }

    // Belongs to the engine's object, so it is valid only as long as this run.
    SessionAnalyticsManager* manager = nullptr;

private:
    std::unique_ptr<engine::Engine> engine_;
};

class SessionAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork); }
    void TearDown() override { engine::Reachability::Override(std::nullopt); }
    engine::test::TemporaryFolder dir;
};

TEST_F(SessionAnalyticsTest, EveryStartCountsOneSession) {
    for (int start = 1; start <= 5; ++start) {
        // Destroyed at the end of each pass, so the next count can only come from the folder.
        AnalyticsRun run(dir.path());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionCount"), start);
        EXPECT_EQ(run.manager->SessionCount(), start);
    }
}

TEST_F(SessionAnalyticsTest, TheFiveMinuteSessionMarkIsSentOnceAtThreeHundredSeconds) {
    { AnalyticsRun first(dir.path()); }
    { AnalyticsRun second(dir.path()); }
    // The two runs before make this the third session, hence the 3 in the event names.
    AnalyticsRun run(dir.path(), {{1}, {5}});
    // Ends just short of the 300 s mark; the next second carries the session past it.
    run.Play(299.4);
    EXPECT_EQ(run.Events(), std::vector<std::string>{"Session_3_Minutes_1"});
    run.Play(1);
    run.Play(3);  // later checks within and after the mark's second add nothing
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"Session_3_Minutes_1", "Session_3_Minutes_5"}));
}

TEST_F(SessionAnalyticsTest, PlayTimeAddsUpOverRunsInWholeSeconds) {
    for (int run = 0; run < 3; ++run) {
        AnalyticsRun game(dir.path(), {}, {{10}});
        game.Play(200);
        // The first two runs reach 200 and 400 s, short of the 600 that ten minutes need.
        if (run < 2) {
            EXPECT_TRUE(game.Events().empty());
        }
    }
    AnalyticsRun after(dir.path());
    // The key holds seconds, whatever its name says: three runs of 200 make 600. This last run has
    // no marks of its own, so the event it finds was queued by the third run and kept in the
    // folder.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalPlayTimeMinutes"), 600);
    EXPECT_EQ(after.Events(), std::vector<std::string>{"PlayTime_Minutes_10"});
}

TEST_F(SessionAnalyticsTest, AFrozenGameStopsBothClocks) {
    AnalyticsRun run(dir.path(), {{1}}, {{1}});
    run.Play(30);
    const double session = run.manager->currentSessionTime;
    const int stored = engine::PlayerPrefs::GetInt("totalPlayTimeMinutes");
    engine::Time::SetTimeScale(0);
    run.Play(120);
    EXPECT_EQ(run.manager->currentSessionTime, session);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalPlayTimeMinutes"), stored);
    EXPECT_TRUE(run.Events().empty());
    engine::Time::SetTimeScale(1);
    // 30 + 31 = 61 game seconds pass both one-minute marks. Had the frozen 120 counted, the events
    // would have come before this.
    run.Play(31);
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"Session_1_Minutes_1", "PlayTime_Minutes_1"}));
}

TEST_F(SessionAnalyticsTest, AMarkReachedOfflineIsNeverSent) {
    AnalyticsRun run(dir.path(), {{1}});
    engine::Reachability::Override(NetworkReachability::NotReachable);
    // The mark at 60 s is passed while offline. The two minutes online that follow show that it is
    // skipped, not put off.
    run.Play(61);
    engine::Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork);
    run.Play(120);
    EXPECT_TRUE(run.Events().empty());
}

}  // namespace
}  // namespace game
