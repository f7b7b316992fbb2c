#include "core/flow/time.h"
#include "core/flow/time_hold.h"
#include "tests/support/engine_fixture.h"

#include <memory>

namespace engine {
namespace {

class TimeHoldsTest : public testing::EngineTest {};

TEST_F(TimeHoldsTest, GameTimeStandsWhileAnyHoldIsOutAndRunsAtTheGamesOwnScaleAfterTheLast) {
    Time::SetTimeScale(0.5f);
    TimeHold ad("ad");
    TimeHold pause("pause");
    ad.Take();
    pause.Take();
    const double start = Time::timeAsDouble();
    Frames(30);
    EXPECT_EQ(Time::timeAsDouble(), start);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Time::gameTimeScale(), 0.5f);

    ad.GiveBack();  // the ad closes over the pause panel: the game stays paused
    Frames(30);
    EXPECT_EQ(Time::timeAsDouble(), start);
    Time::SetTimeScale(1);  // the game's own change under a hold takes effect only after it
    EXPECT_EQ(Time::timeScale(), 0);

    pause.GiveBack();
    Frames(60);
    EXPECT_NEAR(Time::timeAsDouble(), start + 1, 1e-6);
    EXPECT_FALSE(Time::held());
}

TEST_F(TimeHoldsTest, TakingTwiceOrGivingBackTwiceChangesNothing) {
    TimeHold ad("ad");
    ad.Take();
    ad.Take();
    EXPECT_EQ(Time::holds().Names(), std::vector<std::string>{"ad"});
    ad.GiveBack();
    ad.GiveBack();
    EXPECT_FALSE(Time::held());
    // Two owners under one name are one hold: the first back ends it.
    TimeHolds holds;
    EXPECT_TRUE(holds.Take("x"));
    EXPECT_FALSE(holds.Take("x"));
    EXPECT_TRUE(holds.GiveBack("x"));
    EXPECT_FALSE(holds.GiveBack("x"));
}

TEST_F(TimeHoldsTest, AHoldGoesBackWithItsOwner) {
    auto owner = std::make_unique<TimeHold>("no-internet screen");
    owner->Take();
    ASSERT_TRUE(Time::held());
    owner.reset();
    EXPECT_FALSE(Time::held());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(TimeHoldWithoutEngine, TakingWithNoEngineRunningHoldsNothing) {
    TimeHold hold("orphan");
    hold.Take();
    EXPECT_FALSE(hold.held());
    hold.GiveBack();
}

}  // namespace
}  // namespace engine
