#pragma once

#include "core/scene/engine.h"
#include "platform/rewards/reward_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace platform::testing {

// A wall clock the test moves by hand. It starts at local noon, so whole days moved keep it
// within the same part of a date whatever the daylight-saving changes.
class MovableClock {
public:
    static constexpr std::int64_t kDay = 24 * 60 * 60;

    std::int64_t now = LocalTime(2024, 3, 4, 12, 0);

    RewardClock clock() {
        return RewardClock([this] { return now; });
    }
    void Days(int days) { now += days * kDay; }
    void Seconds(std::int64_t seconds) { now += seconds; }

    static std::int64_t LocalTime(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&local));
    }
};

// An engine on a data folder of its own that a test can restart, as the player restarts
// the game; the preference file stays.
class RestartableEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("st-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir_);
        Restart();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    void Restart(engine::Settings settings = {}) {
        engine_.reset();
        auto options = engine::EngineOptions::WithDataDir(dataDir_);
        options.settings = std::move(settings);
        engine_ = std::make_unique<engine::Engine>(std::move(options));
    }
    void Frames(int count) { engine_->RunFrames(count); }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace platform::testing
