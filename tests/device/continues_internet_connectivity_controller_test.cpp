#include "device/continues_internet_connectivity_controller.h"

#include "ads/show_ads_controller.h"
#include "core/system/reachability.h"
#include "core/flow/time.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::NetworkReachability;
using engine::Reachability;
using engine::Time;

// The watcher of a level with its hidden no-internet screen, next to the ad facade. A check
// comes every 250 frames (5 s in physics steps of 0.02 s).
class ContinuesInternetConnectivityTest : public engine::testing::EngineTest {
protected:
    static constexpr int kFramesPerCheck = 250;

    void SetUp() override {
        EngineTest::SetUp();
        ads = Make("Ads")->AddComponent<ShowAdsController>();
        ads->showInterstitialAdsFlag = true;
        screen = Make("NoInternetScreen");
        screen->SetActive(false);
        watcher = Make("Watcher")->AddComponent<ContinuesInternetConnectivityController>();
        watcher->internetConnectivityCanvas = screen;
    }
    void TearDown() override {
        Reachability::Override(std::nullopt);
        EngineTest::TearDown();
    }
    static void Network(bool up) {
        Reachability::Override(up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
    }

    // Without networks the facade shows nothing; a plain interstitial request it took is
    // seen in its flag, which it clears for one.
    bool InterstitialAskedFor() const { return !ads->isCurrentCallIsRewardedCall; }

    ShowAdsController* ads = nullptr;
    engine::GameObject* screen = nullptr;
    ContinuesInternetConnectivityController* watcher = nullptr;
};

TEST_F(ContinuesInternetConnectivityTest, TheNetworkGoingFreezesAtACheckAndItsReturnRestoresTheExactSpeed) {
    for (const float scale : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        Network(true);
        Time::SetTimeScale(scale);
        Frames(kFramesPerCheck);
        Network(false);
        Frames(kFramesPerCheck - 1);
        EXPECT_FALSE(screen->activeSelf()) << "nothing changes between checks";
        EXPECT_EQ(Time::timeScale(), scale);
        Frames(1);
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0);
        Frames(kFramesPerCheck);  // a check while still offline changes nothing
        EXPECT_TRUE(screen->activeSelf());

        Network(true);
        ads->isCurrentCallIsRewardedCall = true;
        ads->lastTimeInterstitialAdCalled = ads->lastTimeAppOpenAdCalled = -1000;  // no gap in the way
        Frames(kFramesPerCheck);
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_EQ(Time::timeScale(), scale);
        EXPECT_TRUE(InterstitialAskedFor());
        EXPECT_FALSE(Time::held());
    }
}

TEST_F(ContinuesInternetConnectivityTest, OnlineWithTheScreenHiddenNoAdIsAskedFor) {
    Network(true);
    ads->isCurrentCallIsRewardedCall = true;
    ads->lastTimeInterstitialAdCalled = ads->lastTimeAppOpenAdCalled = -1000;
    Frames(kFramesPerCheck * 2);
    EXPECT_FALSE(InterstitialAskedFor());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ContinuesInternetConnectivityTest, LeavingTheSceneWhileFrozenGivesTheGameItsSpeedBack) {
    Time::SetTimeScale(0.5f);
    Network(false);
    Frames(kFramesPerCheck);
    ASSERT_EQ(Time::timeScale(), 0);
    engine::Object::Destroy(watcher->gameObject());
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(ContinuesInternetConnectivityTest, WithoutItsScreenAFreezeStillEndsWhenTheNetworkIsBack) {
    engine::Object::Destroy(screen);
    Frames(1);
    Time::SetTimeScale(0.5f);
    Network(false);
    Frames(kFramesPerCheck * 3);  // later checks must not take the frozen 0 for the speed to restore
    EXPECT_EQ(Time::timeScale(), 0);
    Network(true);
    Frames(kFramesPerCheck);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
}  // namespace game
