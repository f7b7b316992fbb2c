#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/ui/text.h"
#include "frontend/store.h"
#include "frontend/watch_video_store.h"
#include "frontend/watch_video_store_button_click.h"
#include "progress/database_manager.h"
#include "tests/frontend/menu_test_fixture.h"

#include <unistd.h>

#include <filesystem>

namespace game {
namespace {

class StoreTest : public testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ads = Make("Ads")->AddComponent<ShowAdsController>();
        panel = Panel("CoinStorePanel");
        store = Make("Canvas")->AddComponent<Store>();
        store->storePanel = panel;
    }
    void TearDown() override {
        Data_Container::currentRewardedAdId = 0;
        Store::instance.reset();
        MenuTest::TearDown();
    }

    ShowAdsController* ads = nullptr;
    engine::GameObject* panel = nullptr;
    Store* store = nullptr;
};

TEST_F(StoreTest, TheLastStoreMadeIsTheInstanceAndItsPanelOpensAndCloses) {
    EXPECT_EQ(Store::instance.get(), store);
    auto* later = Make("Later")->AddComponent<Store>();
    EXPECT_EQ(Store::instance.get(), later);
    store->OpenStore();
    EXPECT_TRUE(panel->activeSelf());
    store->CloseStore();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Clicks(), 2u);
}

// Whatever was asked for before (here a watch-video store video, which a hidden store
// does not count), the ad of the pack pays the pack.
TEST_F(StoreTest, TheCoinPackAsksForAnAdWhoseCompletionPaysTheCoinPack) {
    store->OpenStore();
    Data_Container::currentRewardedAdId = 0;
    engine::LogCapture log;
    store->RewardCoinPack1();
    EXPECT_EQ(store->currentReward, Store::kCoinPack);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No rewarded ad is available")) << "the facade was asked";
    EXPECT_EQ(coins->Coins(), 0) << "no ad was shown";
    coins->RewardedAdWatched();  // as the network that showed it reports
    EXPECT_EQ(coins->Coins(), 1000);
}

TEST_F(StoreTest, RewardUserPaysTheCoinPackOnlyWhenItIsPending) {
    store->RewardUser();
    EXPECT_EQ(coins->Coins(), 0);
    store->currentReward = Store::kCoinPack;
    store->RewardUser();
    EXPECT_EQ(coins->Coins(), 1000);
}

// The watch-video store on its hidden panel, as the menu has it: it has not woken yet.
TEST_F(StoreTest, AnOpenButtonShowsTheWatchVideoStoreAndWithoutOneDoesNothing) {
    auto* open = Make("FreeCoins")->AddComponent<engine::Button>();
    open->gameObject()->AddComponent<WatchVideoStoreButtonClick>();
    open->onClick.Invoke();  // no store in the scene
    EXPECT_EQ(Clicks(), 0u);

    engine::GameObject* videos = Panel("StorePanel");
    videos->AddComponent<WatchVideoStore>()->storeInnerPanel = videos;
    open->onClick.Invoke();
    EXPECT_TRUE(videos->activeSelf());
    EXPECT_EQ(Clicks(), 1u);

    // A button set with the scene is used instead of the one on its own object.
    auto* other = Make("Other")->AddComponent<engine::Button>();
    videos->SetActive(false);
    engine::GameObject* holder = Panel("Holder");
    holder->AddComponent<WatchVideoStoreButtonClick>()->button = other;
    holder->SetActive(true);
    other->onClick.Invoke();
    EXPECT_TRUE(videos->activeSelf());
}

// Counts are kept in the preference file: a new run of the game on it shows them.
TEST(WatchVideoStoreRestartTest, TheCountTowardsAnItemSurvivesARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("watch-video-restart-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    auto run = [&](int watched) {
        engine::Engine engine(engine::EngineOptions::WithDataDir(dir));
        engine::GameObject::Create("coins")->AddComponent<Data_Container>();
        engine::GameObject* panel = engine::GameObject::Create("Store");
        auto* store = panel->AddComponent<WatchVideoStore>();
        store->numberOfvideo = {3};
        store->watchVideoReward = {500};
        auto* count = engine::GameObject::Create("count", panel->transform())->AddComponent<engine::Text>();
        store->watchedVideosCountText = {count};
        engine.RunFrames(1);
        const std::string shown = count->text;
        for (int i = 0; i < watched; ++i) store->WatchVideoSuccess(0);
        return shown;
    };
    EXPECT_EQ(run(2), "0");
    EXPECT_EQ(run(1), "2") << "the second run starts from the first's count";
    EXPECT_EQ(run(0), "0") << "the third video paid and cleared it";
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(dir));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", 0), 500);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
