/*
 * Creates the object that carries the reward components, then fills three menu layers with the
 * controls that show and claim those rewards. Each layer gets a panel component, and the labels
 * and buttons made for it are stored in that panel's fields. The number of tiles or rows comes
 * from the reward components themselves, so these have to exist before a screen is built. Where a
 * panel keeps several lists, they are filled in step, so one index means the same reward in each
 * of them.
 */
#include "content/reward_panels_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/ui/image.h"
#include "notifications/integration_daily_rewards.h"
#include "notifications/integration_timed_rewards.h"
#include "platform/rewards/achievements.h"
#include "platform/rewards/achievements_panel.h"
#include "platform/rewards/daily_rewards.h"
#include "platform/rewards/daily_rewards_panel.h"
#include "platform/rewards/timed_rewards.h"
#include "platform/rewards/timed_rewards_panel.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

// Shared by the daily and timed screens; the achievement rows are too low for it and use a smaller
// size of their own.
constexpr Vector2 kClaimButton{200, 70};

// A row across a reward screen: a tile holding its labels, the claim button on its right.
Transform* Row(Transform* panel, int index, float top, float pitch) {
    // `top` is negative, as it runs down from the panel's top edge. With top -150 and pitch 120,
    // row 2 sits at -390 and is 110 high, which leaves a gap of 10 before the next row.
    GameObject* row = P::Element(panel, "Row" + std::to_string(index), P::kTop,
                                 {0, top - pitch * static_cast<float>(index)}, {960, pitch - 10});
    row->AddComponent<engine::Image>()->color = M::kTileColour;
    return row->transform();
}

void CloseButton(Transform* panel, const char* name, GameObject& layer) {
    M::PanelButton(panel, name, "CLOSE", P::kBottom, {0, 40}, {240, 80}, &layer, false)->isCancel = true;
}

}  // namespace

void RewardPanelsBuilder::Build(const MenuLayers& layers) {
    // The components first: the screens and listeners find them as they are shown.
    GameObject* rewards = GameObject::Create("Rewards");
    rewards->AddComponent<platform::DailyRewards>();
    rewards->AddComponent<platform::TimedRewards>();
    rewards->AddComponent<platform::Achievements>();
    rewards->AddComponent<IntegrationDailyRewards>();
    rewards->AddComponent<IntegrationTimedRewards>();
    // The three screens read their counts through Instance() of the components added above, so
    // these calls must stay below them. All three layer pointers must be set, as they are
    // dereferenced here.
    DailyPanel(*layers.dailyReward);
    TimedPanel(*layers.timedRewards);
    AchievementsPanel(*layers.achievements);
}

void RewardPanelsBuilder::DailyPanel(GameObject& layer) {
    Transform* at = layer.transform();
    M::Title(at, "DAILY REWARD");
    auto* panel = layer.AddComponent<platform::DailyRewardsPanel>();
    const int days = platform::DailyRewards::Instance()->cycleLength();
    constexpr float kTilePitch = 165;
    for (int day = 0; day < days; ++day) {
        // Centres the line of tiles on the panel. For 7 days the offsets run from -495 to 495; for
        // 4 days the halving is done in floats, giving 1.5 and a first tile at -247.5, so even
        // counts are centred too.
        const float x = kTilePitch * (static_cast<float>(day) - static_cast<float>(days - 1) / 2);
        GameObject* tile = P::Element(at, "Day" + std::to_string(day + 1), P::kCentre, {x, 80}, {150, 170});
        auto* image = tile->AddComponent<engine::Image>();
        // Tiles only display a day. Claiming goes through the single button below them, so they
        // take no pointer hits.
        image->raycastTarget = false;
        panel->dayTiles.push_back(image);
        panel->dayLabels.push_back(P::Label(tile->transform(), "Label", "", P::kCentre, {}, {140, 160}, 24));
    }
    panel->statusLabel = P::Label(at, "Status", "", P::kCentre, {0, -70}, {900, 50}, 30);
    panel->claimButton = P::ButtonTo(at, kClaimDailyRewardButton, "CLAIM", P::kCentre, {0, -150}, kClaimButton, panel,
                                     &platform::DailyRewardsPanel::ClaimReward);
    CloseButton(at, kDailyRewardCloseButton, layer);
}

void RewardPanelsBuilder::TimedPanel(GameObject& layer) {
    Transform* at = layer.transform();
    M::Title(at, "TIMED REWARDS");
    auto* panel = layer.AddComponent<platform::TimedRewardsPanel>();
    for (int i = 0; i < platform::TimedRewards::Instance()->count(); ++i) {
        Transform* row = Row(at, i, -150, 120);
        panel->rewardLabels.push_back(P::Label(row, "Reward", "", P::kLeft, {30, 0}, {300, 60}, 32, engine::TextAnchor::MiddleLeft));
        panel->timeLabels.push_back(P::Label(row, "Time", "", P::kCentre, {40, 0}, {260, 60}, 32));
        // The row's index is bound to the button and reaches ClaimReward on a press, so rows must
        // stay in the order of the rewards.
        panel->claimButtons.push_back(M::ButtonWith(row, ClaimTimedRewardButton(i), "CLAIM", P::kRight, {-20, 0},
                                                    kClaimButton, panel, &platform::TimedRewardsPanel::ClaimReward, i));
    }
    CloseButton(at, kTimedRewardsCloseButton, layer);
}

void RewardPanelsBuilder::AchievementsPanel(GameObject& layer) {
    Transform* at = layer.transform();
    M::Title(at, "ACHIEVEMENTS");
    auto* panel = layer.AddComponent<platform::AchievementsPanel>();
    const auto entries = platform::Achievements::Instance()->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The position in the list places the row, but the id names the button and is what
        // ClaimAchievement receives; the two need not be equal.
        const int id = entries[i].id;
        // A pitch of 78 makes each row 68 high, which is why the claim button here is 58 high and
        // not the shared 70.
        Transform* row = Row(at, static_cast<int>(i), -130, 78);
        panel->titleLabels.push_back(P::Label(row, "Title", "", P::kLeft, {30, 0}, {520, 50}, 26, engine::TextAnchor::MiddleLeft));
        panel->stateLabels.push_back(P::Label(row, "State", "", P::kCentre, {160, 0}, {200, 50}, 26));
        panel->claimButtons.push_back(M::ButtonWith(row, ClaimAchievementButton(id), "CLAIM", P::kRight, {-20, 0},
                                                    {180, 58}, panel, &platform::AchievementsPanel::ClaimAchievement, id));
    }
    CloseButton(at, kAchievementsCloseButton, layer);
}

}  // namespace game
