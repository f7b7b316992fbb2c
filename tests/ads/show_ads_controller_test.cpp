/*
 * Tests the facade with no ad network present, so a rewarded request either stops at its own
 * checks or finds nothing to show. In both cases the caller gets false, the reward callback stays
 * unused and the not-available panel appears for about two seconds. The panel is made from a
 * prefab on first use and then kept.
 */
#include "ads/show_ads_controller.h"

#include "core/system/reachability.h"
#include "core/scene/resources.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class ShowAdsControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* holder = Make("Ads");
        holder->SetActive(false);
        ads = holder->AddComponent<ShowAdsController>();
        // Set while the holder is inactive, so the prefab is in place when the controller comes
        // up. Its build function is empty because the tests look at the object's identity and
        // active state alone.
        ads->adNotAvailableCanvasPrefab = std::make_shared<engine::ObjectTemplate>(
            engine::ObjectTemplate{"No ad", [](engine::GameObject&) {}});
        holder->SetActive(true);
    }
    void TearDown() override {
        // The override is global; clearing it keeps one test's network state out of the next.
        engine::Reachability::Override(std::nullopt);
        EngineTest::TearDown();
    }

    ShowAdsController* ads = nullptr;
};

TEST_F(ShowAdsControllerTest, WithoutANetworkNoRewardedAdIsShownAndNoRewardRuns) {
    struct Case {
        const char* name;
        bool online;
        bool switchedOn;
        bool rewardedCall;  // the request passed its checks and asked the networks
    };
    const Case cases[] = {{"offline", false, true, false}, {"switched off", true, false, false},
                          {"online and on: the networks have nothing", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Reachability::Override(c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                : engine::NetworkReachability::NotReachable);
        ads->showRewardedAdsFlag = c.switchedOn;
        // One controller serves all the rows, so the mark left by an earlier request has to be
        // cleared.
        ads->isCurrentCallIsRewardedCall = false;
        int rewards = 0;
        EXPECT_FALSE(ads->ShowRewardedAd(false, [&] { ++rewards; }));
        EXPECT_EQ(ads->isCurrentCallIsRewardedCall, c.rewardedCall);
        ASSERT_TRUE(ads->adNotAvailableCanvasInstance);
        EXPECT_TRUE(ads->adNotAvailableCanvasInstance->activeSelf());
        ads->RewardedAdCompleted();  // a completion that belongs to no shown ad
        EXPECT_EQ(rewards, 0);
        // 125 frames are about 2.08 s, just beyond the panel's two seconds, and leave it hidden
        // for the next row.
        Frames(125);
        EXPECT_FALSE(ads->adNotAvailableCanvasInstance->activeSelf()) << "the panel goes after two seconds";
    }
}

TEST_F(ShowAdsControllerTest, NotAvailablePanelIsMadeOnceAndOutlivesTheScene) {
    ads->ShowRewardedAd(false);
    engine::GameObject* panel = ads->adNotAvailableCanvasInstance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->scene(), engine().scenes().dontDestroyOnLoadScene());
    // Lets the first showing end, so that the active panel at the end is the work of the second
    // call.
    Frames(130);
    ads->ShowRewardedAd(true);
    EXPECT_EQ(ads->adNotAvailableCanvasInstance.get(), panel);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace game
