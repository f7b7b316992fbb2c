/*
 * Puts the daily, timed and achievement rewards behind their panels and checks the texts, colours
 * and button states that result. Each panel test adds the reward component first, then a panel on
 * an inactive object, fills the panel's lists with labels and buttons made in code, and only then
 * activates the object. After that it moves the calendar, runs frames or claims through the panel,
 * and compares the panel's parts with the lists of paid rewards. The calendar and those lists come
 * from the fixture's base class.
 */
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/storage/player_prefs.h"
#include "core/ui/text.h"
#include "platform/rewards/achievement_keys.h"
#include "platform/rewards/achievements.h"
#include "platform/rewards/achievements_panel.h"
#include "platform/rewards/daily_rewards.h"
#include "platform/rewards/daily_rewards_panel.h"
#include "platform/rewards/timed_rewards.h"
#include "platform/rewards/timed_rewards_panel.h"
#include "tests/platform/reward_grants_recorder.h"

#include <string>
#include <vector>

namespace platform {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Text;

// Each screen on a hidden panel of its own with one row of parts per reward, shown by the test.
class RewardPanelsTest : public testing::RewardComponentTest {
protected:
    // Created inactive because the panel component is added before its lists of parts are filled;
    // the test calls SetActive(true) once they are complete.
    GameObject* HiddenPanel() {
        GameObject* panel = GameObject::Create("panel");
        panel->SetActive(false);
        return panel;
    }
    static Text* NewLabel() { return GameObject::Create("label")->AddComponent<Text>(); }
    static Button* NewButton() { return GameObject::Create("button")->AddComponent<Button>(); }
};

TEST_F(RewardPanelsTest, DailyTilesShowPaidTodayAndLaterDaysAndTheButtonFollowsTheClaim) {
    auto* rewards = Add<DailyRewards>();
    GameObject* object = HiddenPanel();
    auto* panel = object->AddComponent<DailyRewardsPanel>();
    // One tile and one label for each day of the cycle. The list of colours expected below has
    // seven entries, so the comparison also holds the built-in cycle to seven days.
    for (int day = 0; day < rewards->cycleLength(); ++day) {
        panel->dayTiles.push_back(GameObject::Create("tile")->AddComponent<engine::Image>());
        panel->dayLabels.push_back(NewLabel());
    }
    panel->claimButton = NewButton();
    panel->statusLabel = NewLabel();
    // Two days are claimed and passed, which leaves index 2 due: tiles 0 and 1 are paid, 2 is
    // today's and 3 to 6 come later.
    for (int day = 0; day < 2; ++day) {
        ASSERT_TRUE(rewards->Claim());
        calendar.Days(1);
    }
    object->SetActive(true);
    auto colours = [&] {
        std::vector<engine::Color> shown;
        for (const auto& tile : panel->dayTiles) shown.push_back(tile->color);
        return shown;
    };
    using P = DailyRewardsPanel;
    EXPECT_EQ(colours(), (std::vector<engine::Color>{P::kPaidColour, P::kPaidColour, P::kTodayColour, P::kLaterColour,
                                                     P::kLaterColour, P::kLaterColour, P::kLaterColour}));
    // Labels count days from 1 while the lists count from 0, so index 2 reads "DAY 3".
    EXPECT_EQ(panel->dayLabels[2]->text, "DAY 3\nVehicle");
    EXPECT_EQ(panel->dayLabels[6]->text, "DAY 7\n1000 Coins");
    EXPECT_EQ(panel->statusLabel->text, "Claim your reward for day 3");
    EXPECT_TRUE(panel->claimButton->interactable);

    // Claims through the panel, not the component, and runs no frame afterwards: the panel has to
    // show the new state by the time the call returns.
    panel->ClaimReward();
    EXPECT_EQ(dailyPaid.back(), (std::pair<int, int>{2, 1}));
    EXPECT_EQ(panel->dayTiles[2]->color, P::kPaidColour);
    EXPECT_FALSE(panel->claimButton->interactable);
    EXPECT_EQ(panel->statusLabel->text, "Come back tomorrow for your next reward");
}

TEST_F(RewardPanelsTest, TimedRowsCountDownEverySecondAndLetAReadyRewardBeClaimed) {
    auto* rewards = Add<TimedRewards>();
    GameObject* object = HiddenPanel();
    auto* panel = object->AddComponent<TimedRewardsPanel>();
    for (int i = 0; i < rewards->count(); ++i) {
        panel->rewardLabels.push_back(NewLabel());
        panel->timeLabels.push_back(NewLabel());
        panel->claimButtons.push_back(NewButton());
    }
    object->SetActive(true);
    // No frame has run yet, so activation alone must fill the rows. The waits show in full: 1800
    // seconds as "30:00" and 7200 as "2:00:00".
    EXPECT_EQ(panel->rewardLabels[1]->text, "50 Coins");
    EXPECT_EQ(panel->timeLabels[0]->text, "30:00");
    EXPECT_EQ(panel->timeLabels[1]->text, "2:00:00");
    EXPECT_FALSE(panel->claimButtons[0]->interactable);

    // 1799 of 1800 seconds pass. After 30 frames the refresh is not due and the old text stands;
    // after 70 it has happened. Row 1 then has 7200 - 1799 = 5401 seconds left, which reads
    // "1:30:01".
    calendar.Seconds(30 * 60 - 1);
    Frames(30);
    EXPECT_EQ(panel->timeLabels[0]->text, "30:00") << "refreshed once a second";
    Frames(40);
    EXPECT_EQ(panel->timeLabels[0]->text, "0:01");
    EXPECT_EQ(panel->timeLabels[1]->text, "1:30:01");
    calendar.Seconds(1);
    Frames(70);
    EXPECT_EQ(panel->timeLabels[0]->text, TimedRewardsPanel::kReadyText);
    EXPECT_TRUE(panel->claimButtons[0]->interactable);
    EXPECT_FALSE(panel->claimButtons[1]->interactable);

    // Claiming starts the wait over, and the row shows the full time and a disabled button without
    // waiting for the next refresh.
    panel->ClaimReward(0);
    EXPECT_EQ(timedPaid, std::vector<int>{0});
    EXPECT_EQ(panel->timeLabels[0]->text, "30:00");
    EXPECT_FALSE(panel->claimButtons[0]->interactable);
}

TEST_F(RewardPanelsTest, CountdownsReadHoursMinutesAndSeconds) {
    // The cases lie around the changes of format: 3599 is the last value without hours and 3600
    // the first with them. 3909 is 3600 + 5 * 60 + 9, so minutes and seconds are padded to two
    // digits after the hours. Thirty hours stay hours and do not turn into days.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {3909, "1:05:09"},
                 {30 * 3600, "30:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimedRewardsPanel::Countdown(c.seconds), c.text) << c.seconds;
}

TEST_F(RewardPanelsTest, AchievementRowsShowTheirStateAndOnlyAReachedOneCanBeClaimed) {
    Add<Achievements>();
    // Achievement numbers start at 1 and rows at 0, so number 2 is row 1. Number 3 has just its
    // claimed mark set, without the available one, and must still read "CLAIMED".
    engine::PlayerPrefs::SetInt(AchievementKeys::Available(2), 1);
    engine::PlayerPrefs::SetInt(AchievementKeys::Claimed(3), 1);
    GameObject* object = HiddenPanel();
    auto* panel = object->AddComponent<AchievementsPanel>();
    for (int i = 0; i < 3; ++i) {  // fewer rows than achievements: the rest are not shown
        panel->titleLabels.push_back(NewLabel());
        panel->stateLabels.push_back(NewLabel());
        panel->claimButtons.push_back(NewButton());
    }
    object->SetActive(true);
    std::vector<std::string> states;
    for (const auto& label : panel->stateLabels) states.push_back(label->text);
    EXPECT_EQ(states, (std::vector<std::string>{"LOCKED", "REACHED", "CLAIMED"}));
    EXPECT_EQ(panel->titleLabels[1]->text, "Buy a vehicle");
    EXPECT_FALSE(panel->claimButtons[0]->interactable);
    EXPECT_TRUE(panel->claimButtons[1]->interactable);
    EXPECT_FALSE(panel->claimButtons[2]->interactable);

    // Takes the achievement's number, not the row's index: 2 changes row 1.
    panel->ClaimAchievement(2);
    EXPECT_EQ(achievementsPaid, std::vector<int>{2});
    EXPECT_EQ(panel->stateLabels[1]->text, "CLAIMED");
    EXPECT_FALSE(panel->claimButtons[1]->interactable);
}

}  // namespace
}  // namespace platform
