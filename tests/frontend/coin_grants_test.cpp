/*
 * Checks the ways in which coins and vehicles are granted, and the labels that show the balance.
 * Grants go through Data_Container, which stores the balance in PlayerPrefs and announces a change
 * through onCoinsUpdate; enabled CoinsUpdater labels listen to that event and redraw at once. A
 * rewarded ad is paid by the static id set beforehand, and id 0 passes the watched video on to the
 * store panel. The static grant calls still store coins when no container exists, but a label
 * needs the container to be there when it is enabled.
 */
#include "core/system/debug_extensions.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/ui/text.h"
#include "frontend/watch_video_store.h"
#include "progress/coins_updater.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Text;
using engine::testing::EngineTest;

class CoinGrantsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        coins = Make("coins")->AddComponent<Data_Container>();
        // This id is static and no grant resets it, so a value left by one test would decide what
        // the next one pays.
        Data_Container::currentRewardedAdId = 0;
    }
    // Opens the debug log gate, so the grants' unforced error lines are written.
    void OpenLogGate() {
        auto* debug = Make("debug")->AddComponent<engine::DebugExtensions>();
        debug->onlyDebugInEditorMode = false;
    }
    // A coin label object with a plain and a rich-text label among its children.
    CoinsUpdater* MakeLabel(const char* name) {
        GameObject* root = Make(name);
        Make("plain", root->transform())->AddComponent<Text>()->supportRichText = false;
        Make("rich", root->transform())->AddComponent<Text>();
        // Added last, since the component shows the balance as soon as it is added and needs both
        // texts to be there. It tells them apart by supportRichText, which the second child leaves
        // at its default of true.
        return root->AddComponent<CoinsUpdater>();
    }
    static std::vector<int> OwnedVehicles() {
        std::vector<int> owned;
        // Vehicle ids start at 1. The raw stored number is returned rather than a yes or no, so a
        // 2 stays visible as 2.
        for (int i = 1; i <= 4; ++i) owned.push_back(DatabaseManager::GetVehicleUnlocked(i));
        return owned;
    }
    Data_Container* coins = nullptr;
};

TEST_F(CoinGrantsTest, ARewardedAdPaysByTheIdLastSet) {
    struct Case {
        int id;
        int paid;
    };
    const Case cases[] = {{1, 1000}, {999, 1000}, {9999, 1000}, {0, 0}, {2, 0}, {1000, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // SetCoins announces too, so the balance is set before the listener is added; otherwise
        // the count would be one too high.
        coins->SetCoins(50);
        Data_Container::currentRewardedAdId = c.id;
        int announced = 0;
        auto listener = coins->onCoinsUpdate.AddListener([&] { ++announced; });
        coins->RewardedAdWatched();
        EXPECT_EQ(coins->Coins(), 50 + c.paid);
        EXPECT_EQ(announced, c.paid ? 1 : 0);
        EXPECT_EQ(Data_Container::currentRewardedAdId, c.id);  // not reset after use
        // The listener holds a reference to this pass's counter and must go before the counter
        // does.
        coins->onCoinsUpdate.RemoveListener(listener);
    }
}

TEST_F(CoinGrantsTest, AnAdFor9999ShowsOnEveryEnabledLabelInTheSameFrame) {
    coins->SetCoins(40);
    CoinsUpdater* first = MakeLabel("first");
    CoinsUpdater* second = MakeLabel("second");
    CoinsUpdater* hidden = MakeLabel("hidden");
    // Switched off after it has shown the balance once, so it holds 40 while the others move on to
    // 1040.
    hidden->SetEnabled(false);
    const int frame = static_cast<int>(engine().time().frameCount);

    Data_Container::currentRewardedAdId = 9999;
    coins->RewardedAdWatched();
    EXPECT_EQ(engine().time().frameCount, frame);
    for (CoinsUpdater* label : {first, second}) {
        EXPECT_EQ(label->coinsText->text, "1040");
        EXPECT_EQ(label->coinsTextRich->text, "1040");
        EXPECT_FALSE(label->coinsText->supportRichText);
        EXPECT_TRUE(label->coinsTextRich->supportRichText);
    }
    EXPECT_EQ(hidden->coinsText->text, "40");  // shown when it was enabled, not since
}

TEST_F(CoinGrantsTest, AnAdFor0CountsAWatchedVideoOnlyWhileTheStoreIsShown) {
    Data_Container::currentRewardedAdId = 0;
    coins->RewardedAdWatched();  // no store at all
    EXPECT_EQ(coins->Coins(), 0);

    GameObject* panel = Make("watch video store");
    auto* store = panel->AddComponent<WatchVideoStore>();
    store->numberOfvideo = {3};
    store->watchVideoReward = {500};
    auto* count = Make("count", panel->transform())->AddComponent<Text>();
    store->watchedVideosCountText = {count};
    Frames(1);  // the store offers itself before its first frame
    ASSERT_EQ(coins->watchVideoStore.get(), store);

    std::vector<std::string> shown;
    // Slot 0 asks for 3 videos and pays 500. The first two raise the count to 1 and 2; the third
    // pays and puts it back to 0, which is what the label then shows.
    for (int i = 0; i < 3; ++i) {
        coins->RewardedAdWatched();
        shown.push_back(count->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(coins->Coins(), 500);
    EXPECT_EQ(WatchVideoStore::GetWatchedVideo(0), 0);

    // A hidden panel stays known to the container, but a watched video neither raises its count
    // nor pays.
    panel->SetActive(false);
    coins->RewardedAdWatched();
    EXPECT_EQ(WatchVideoStore::GetWatchedVideo(0), 0);
    EXPECT_EQ(coins->Coins(), 500);

    // Shown again before it is destroyed, so what follows is due to the destruction and not to the
    // panel being hidden. The frame afterwards lets the deferred Destroy happen.
    panel->SetActive(true);
    engine::Object::Destroy(panel);
    Frames(1);
    EXPECT_FALSE(coins->watchVideoStore);  // a destroyed store counts as none
    coins->RewardedAdWatched();
    EXPECT_EQ(coins->Coins(), 500);
}

// Days count from 0. Days 2 and 5 unlock the lowest-numbered vehicle not yet owned and ignore the
// coin amount, even when nothing is left to unlock; days 0 and 6 add the coins; 7 and -1 grant
// nothing. With {2, 0, 1, 0} vehicle 1 counts as owned, so vehicle 2 becomes 1 and the stored 2 is
// left alone.
TEST_F(CoinGrantsTest, DailyRewardGrantsCoinsOrTheNextVehicle) {
    struct Case {
        const char* name;
        std::vector<int> ownedBefore;  // vehicles 1 to 4
        int day;
        int reward;
        int coinsAdded;
        std::vector<int> ownedAfter;
    };
    const Case cases[] = {
        {"third day, 1 and 2 owned", {1, 1, 0, 0}, 2, 100, 0, {1, 1, 1, 0}},
        {"sixth day, all owned", {1, 1, 1, 1}, 5, 100, 0, {1, 1, 1, 1}},
        {"sixth day, none owned", {0, 0, 0, 0}, 5, 0, 0, {1, 0, 0, 0}},
        {"a stored 2 counts as owned", {2, 0, 1, 0}, 2, 0, 0, {2, 1, 1, 0}},
        {"first day", {0, 0, 0, 0}, 0, 100, 100, {0, 0, 0, 0}},
        {"last day", {0, 0, 0, 0}, 6, 1000, 1000, {0, 0, 0, 0}},
        {"past the week", {0, 0, 0, 0}, 7, 100, 0, {0, 0, 0, 0}},
        {"before the week", {0, 0, 0, 0}, -1, 100, 0, {0, 0, 0, 0}},
    };
    OpenLogGate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four are written on each pass, because the grant of the previous case is still
        // stored.
        for (int i = 0; i < 4; ++i) PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(i + 1), c.ownedBefore[i]);
        coins->SetCoins(10);
        LogCapture capture;
        Data_Container::DailyRewardCallBack(c.day, c.reward);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Dialy reward call back day : " + std::to_string(c.day)));
        EXPECT_EQ(coins->Coins(), 10 + c.coinsAdded);
        EXPECT_EQ(OwnedVehicles(), c.ownedAfter);
    }
}

TEST_F(CoinGrantsTest, TheGrantLogLinesFollowTheDebugGate) {
    LogCapture capture;
    // Day 7 and the timed reward grant nothing, so the log line would be their one visible effect,
    // and the gate holds it back.
    Data_Container::DailyRewardCallBack(7, 100);
    Data_Container::TimeRewardCallBack(2);
    EXPECT_EQ(capture.Lines().size(), 0u);  // the gate is closed by default

    OpenLogGate();
    coins->SetCoins(5);
    Data_Container::TimeRewardCallBack(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Claimed Time Reward With Index : 2"));
    EXPECT_EQ(coins->Coins(), 5);  // the timed reward pays nothing here
}

TEST_F(CoinGrantsTest, CoinsAdditionStoresAndAnnouncesOnTheSharedInstance) {
    coins->SetCoins(30);
    int announced = 0;
    coins->onCoinsUpdate.AddListener([&] { ++announced; });
    Data_Container::CoinsAddition(12);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCoins), 42);
    EXPECT_EQ(announced, 1);

    // Destroyed at once, not at the end of a frame, so the next call already finds no container.
    // The stored 42 still grows to 50.
    engine::Object::DestroyImmediate(coins->gameObject());
    Data_Container::CoinsAddition(8);  // no hub: stored all the same
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCoins), 50);
}

TEST_F(CoinGrantsTest, ALabelShowsItsExtensionTextsAroundTheBalance) {
    struct Case {
        const char* left;
        const char* right;
        int balance;
        const char* shown;
    };
    const Case cases[] = {{"x", "", 250, "x250"}, {"", " coins", 0, "0 coins"}, {"[", "]", -5, "[-5]"}};
    CoinsUpdater* label = MakeLabel("label");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The texts are set after the label was enabled and are read on each redraw, which
        // SetCoins triggers: "[" + "-5" + "]" gives "[-5]".
        label->leftExtensionText = c.left;
        label->rightExtensionText = c.right;
        coins->SetCoins(c.balance);
        EXPECT_EQ(label->coinsText->text, c.shown);
        EXPECT_EQ(label->coinsTextRich->text, c.shown);
    }
}

TEST_F(CoinGrantsTest, ADisabledLabelKeepsNoSubscriptionAndShowsTheBalanceWhenEnabledAgain) {
    CoinsUpdater* label = MakeLabel("label");
    // The count must go 1, 0, 1, 0 through showing, hiding, showing and destroying. A listener
    // left behind would still be called after its label was gone.
    ASSERT_EQ(coins->onCoinsUpdate.listenerCount(), 1u);
    label->gameObject()->SetActive(false);
    EXPECT_EQ(coins->onCoinsUpdate.listenerCount(), 0u);
    coins->SetCoins(70);
    EXPECT_EQ(label->coinsText->text, "0");

    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->coinsText->text, "70");  // at once, before any frame
    EXPECT_EQ(coins->onCoinsUpdate.listenerCount(), 1u);

    // One of the two texts goes while the label still listens; the redraw has to pass over it and
    // still reach the other.
    engine::Object::DestroyImmediate(label->coinsText->gameObject());
    coins->SetCoins(80);  // a label gone with its scene is skipped
    EXPECT_EQ(label->coinsTextRich->text, "80");
    engine::Object::DestroyImmediate(label->gameObject());
    EXPECT_EQ(coins->onCoinsUpdate.listenerCount(), 0u);
}

TEST_F(CoinGrantsTest, ALabelWithoutAHubShowsNothingAndFollowsNone) {
    // The container must go before the label is made, because the label subscribes the moment it
    // is added.
    engine::Object::DestroyImmediate(coins->gameObject());
    CoinsUpdater* label = MakeLabel("label");
    EXPECT_EQ(label->coinsText->text, "");
    auto* later = Make("later hub")->AddComponent<Data_Container>();
    later->SetCoins(9);
    EXPECT_EQ(label->coinsText->text, "");  // subscribes only when enabled
}

}  // namespace
}  // namespace game
