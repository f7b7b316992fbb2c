/*
 * Runs the network watcher together with the ad system through one loss and return of the network.
 * Going offline must raise the screen and freeze time without an ad; coming back must hide the
 * screen, show one interstitial and, after that ad is closed, leave the game at its earlier speed.
 */
#include "device/continues_internet_connectivity_controller.h"
#include "tests/ads/ad_system_fixture.h"

namespace game {
namespace {

using engine::NetworkReachability;
using engine::Reachability;
using engine::Time;

// A level's network watcher next to both networks, which load from loopback servers.
class ConnectivityReturnAdThreads : public testing::AdSystemTest {};

TEST_F(ConnectivityReturnAdThreads, TheNetworkComingBackUnfreezesTheGameAndANetworkShowsAFullScreenAd) {
    ASSERT_TRUE(StartedAndLoaded());
    engine::GameObject* screen = Make("NoInternetScreen");
    screen->SetActive(false);
    auto* watcher = Make("Watcher")->AddComponent<ContinuesInternetConnectivityController>();
    watcher->internetConnectivityCanvas = screen;
    // A speed other than 1 shows that the old value is restored and not just normal speed.
    Time::SetTimeScale(0.5f);
    // Earlier ads may already be counted, so the test compares against this baseline.
    const int before = facade->shownAds.interstitial;

    Reachability::Override(NetworkReachability::NotReachable);
    ASSERT_TRUE(FramesUntil([&] { return screen->activeSelf(); }, 400));
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(300);
    EXPECT_EQ(Overlay(), nullptr) << "no ad while offline";

    Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(FramesUntil([&] { return !screen->activeSelf(); }, 400));
    ASSERT_TRUE(WatchAndClose()) << "the forced interstitial is on screen and closes";
    EXPECT_EQ(facade->shownAds.interstitial, before + 1);
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the speed of before the network went";
}

}  // namespace
}  // namespace game
