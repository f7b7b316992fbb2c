/*
 * Checks the store that gives coins for watched videos, from its first showing to its watch
 * buttons. The fixture puts the component on the panel it opens and closes, fills its item lists
 * by hand, and adds the ad component that the buttons reach when there is a network. Both tests
 * open the store and run one frame before they look. Network state and the requested ad id are
 * static, which is why the second test can set and read them from outside.
 */
#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/reachability.h"
#include "core/ui/text.h"
#include "frontend/watch_video_store.h"
#include "tests/frontend/menu_test_fixture.h"

namespace game {
namespace {

using engine::NetworkReachability;
using engine::Reachability;
using engine::Text;

// The store on its hidden panel with one item's labels and the no-connection panel, next to
// the ad facade.
class WatchVideoStoreTest : public testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ads = Make("Ads")->AddComponent<ShowAdsController>();
        panel = Panel("Store");
        store = panel->AddComponent<WatchVideoStore>();
        store->storeInnerPanel = panel;
        store->erroPanel = Panel("NoConnection");
        store->numberOfvideo = {3, 5};
        store->watchVideoReward = {2500, 9000};
        // Two labels go into each list, in the order of the two needs and rewards above, so one
        // index means the same item everywhere.
        for (auto* labels : {&store->watchedVideosCountText, &store->TotalWatchVideoText, &store->rewardTextWatchVideo})
            for (int item = 0; item < 2; ++item) labels->push_back(Make("label", panel->transform())->AddComponent<Text>());
    }
    void TearDown() override {
        // Both values are static and outlive the fixture, so one left behind would reach the next
        // test.
        Reachability::Override(std::nullopt);
        Data_Container::currentRewardedAdId = 0;
        MenuTest::TearDown();
    }

    ShowAdsController* ads = nullptr;
    engine::GameObject* panel = nullptr;
    WatchVideoStore* store = nullptr;
};

TEST_F(WatchVideoStoreTest, FirstShowingFillsEachItemsCountNeedAndReward) {
    WatchVideoStore::SetWatchedVideo(1, 4);
    store->OpenWatchVideoStore();
    Frames(1);
    auto texts = [](const std::vector<engine::Ref<Text>>& labels) {
        return std::vector<std::string>{labels[0]->text, labels[1]->text};
    };
    EXPECT_EQ(texts(store->watchedVideosCountText), (std::vector<std::string>{"0", "4"}));
    EXPECT_EQ(texts(store->TotalWatchVideoText), (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(texts(store->rewardTextWatchVideo), (std::vector<std::string>{"2500 Coins", "9000 Coins"}));
    EXPECT_EQ(coins->watchVideoStore.get(), store);
    store->BackButtonClick();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(WatchVideoStoreTest, WatchButtonsAskForTheirAdOnlyWithANetwork) {
    store->OpenWatchVideoStore();
    Frames(1);
    // The number is neither item's index, so finding it unchanged proves that no request was made.
    Data_Container::currentRewardedAdId = 9999;
    Reachability::Override(NetworkReachability::NotReachable);
    engine::LogCapture offline;
    store->WatchVideoBtnClicked(1);
    EXPECT_TRUE(store->erroPanel->activeSelf());
    EXPECT_EQ(Data_Container::currentRewardedAdId, 9999) << "no ad asked for";
    EXPECT_FALSE(offline.Contains(engine::LogLevel::Warning, "No rewarded ad is available"));

    // Hidden by hand, so that the next check sees what the second click does and not what the
    // first left open.
    store->erroPanel->SetActive(false);
    Reachability::Override(NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::LogCapture online;
    store->WatchVideoBtnClicked(1);
    EXPECT_FALSE(store->erroPanel->activeSelf());
    EXPECT_EQ(Data_Container::currentRewardedAdId, 1);
    EXPECT_TRUE(online.Contains(engine::LogLevel::Warning, "No rewarded ad is available")) << "the facade was asked";
}

}  // namespace
}  // namespace game
