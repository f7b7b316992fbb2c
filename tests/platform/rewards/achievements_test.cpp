/*
 * Checks how achievements move from locked to available to claimed, as read from stored player
 * preferences. The tests write the availability and claim keys directly, standing in for the game,
 * and then look at the entries, the payments recorded by the base fixture and the count of change
 * events. A claim has to pay, be remembered across a restart and leave the game's own keys as they
 * were.
 */
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "platform/rewards/achievement_keys.h"
#include "platform/rewards/achievements.h"
#include "tests/platform/reward_grants_recorder.h"

namespace platform {
namespace {

using engine::PlayerPrefs;
using State = AchievementState;

class AchievementsTest : public testing::RewardComponentTest {
protected:
    void SetUp() override {
        RewardComponentTest::SetUp();
        achievements = Add<Achievements>();
        // Counts change events, so a refused claim can be shown to raise none.
        achievements->onChanged.AddListener([this] { ++changes; });
    }
    std::vector<State> States() const {
        std::vector<State> states;
        for (const auto& entry : achievements->Entries()) states.push_back(entry.state);
        return states;
    }
    Achievements* achievements = nullptr;
    int changes = 0;
};

TEST_F(AchievementsTest, ListedFromTheGamesAvailabilityAndClaimKeys) {
    PlayerPrefs::SetInt(AchievementKeys::Available(1), 1);
    PlayerPrefs::SetInt(AchievementKeys::Available(4), 1);
    PlayerPrefs::SetInt(AchievementKeys::Available(3), 1);
    PlayerPrefs::SetInt(AchievementKeys::Claimed(3), 1);  // set from outside the game
    PlayerPrefs::SetInt(AchievementKeys::Claimed(6), 1);
    const auto entries = achievements->Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], (Achievements::Entry{1, "Drive for 10 minutes", State::Available}));
    EXPECT_EQ(entries[5].id, 6);
    // The entries follow the ids from 1 to 6, not the order in which keys were set. A claimed key
    // outranks availability, as for 3, and is enough without it, as for 6.
    EXPECT_EQ(States(), (std::vector<State>{State::Available, State::Locked, State::Claimed, State::Available,
                                            State::Locked, State::Claimed}));
}

TEST_F(AchievementsTest, AClaimIsRecordedUnderItsOwnKeyAndNeverTouchesTheGamesClaimedKey) {
    PlayerPrefs::SetInt(AchievementKeys::Available(2), 1);
    EXPECT_TRUE(achievements->Claim(2));
    EXPECT_EQ(achievementsPaid, std::vector<int>{2});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(achievements->StateOf(2), State::Claimed);
    // The claim is stored somewhere other than this key, which stays absent while the state
    // already reads as claimed.
    EXPECT_FALSE(PlayerPrefs::HasKey(AchievementKeys::Claimed(2)));
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementKeys::Available(2)), 1);

    Restart();
    // The restart ends the engine that held the old component, so a new one is added; it can know
    // of the claim only from what was stored.
    achievements = Add<Achievements>();
    EXPECT_EQ(achievements->StateOf(2), State::Claimed);
    EXPECT_FALSE(achievements->Claim(2));
    EXPECT_EQ(achievementsPaid, std::vector<int>{2});
}

TEST_F(AchievementsTest, OnlyAnAvailableAchievementCanBeClaimed) {
    PlayerPrefs::SetInt(AchievementKeys::Available(5), 1);
    PlayerPrefs::SetInt(AchievementKeys::Claimed(5), 1);
    engine::LogCapture capture;
    // Ids 0 and 7 lie outside the range 1 to 6, 1 is still locked, and 5 is available but already
    // claimed.
    for (int id : {0, 1, 5, 7}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(achievements->Claim(id));
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Achievement 7 is not available to claim"));
    PlayerPrefs::SetInt(AchievementKeys::Available(1), 1);
    // With no grant to pay it, the claim is refused and the achievement stays available, so the
    // player loses nothing.
    RewardGrants::Disconnect();
    EXPECT_FALSE(achievements->Claim(1));
    EXPECT_EQ(achievements->StateOf(1), State::Available);
    EXPECT_TRUE(achievementsPaid.empty());
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace platform
