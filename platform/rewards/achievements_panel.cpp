/*
 * Fills rows of labels and buttons from the shared achievements component, when enabled and after
 * each claim attempt. A claim only passes the id on; the redraw then takes the outcome from the
 * stored state, so a refused claim needs no handling here.
 */
#include "platform/rewards/achievements_panel.h"

#include "platform/rewards/achievements.h"
#include "platform/rewards/reward_panel_parts.h"

namespace platform {

namespace {

using Parts = RewardPanelParts;

Achievements* Live() { return Parts::Live<Achievements>("AchievementsPanel", "Achievements"); }

}  // namespace

std::string AchievementsPanel::StateText(AchievementState state) {
    switch (state) {
        case AchievementState::Available: return "REACHED";
        case AchievementState::Claimed: return "CLAIMED";
        case AchievementState::Locked: break;
    }
    return "LOCKED";
}

void AchievementsPanel::ClaimAchievement(int id) {
    if (Achievements* achievements = Live()) achievements->Claim(id);
    Refresh();
}

void AchievementsPanel::Refresh() {
    Achievements* achievements = Live();
    if (!achievements) return;
    for (const Achievements::Entry& entry : achievements->Entries()) {
        // Achievement 1 fills row 0. The three lists are looked up separately, so one may be
        // shorter than the others.
        const auto row = static_cast<size_t>(entry.id - 1);
        if (engine::Text* label = Parts::RowAt(titleLabels, row)) label->text = entry.title;
        if (engine::Text* label = Parts::RowAt(stateLabels, row)) label->text = StateText(entry.state);
        if (engine::Button* button = Parts::RowAt(claimButtons, row))
            button->interactable = entry.state == AchievementState::Available;
    }
}

}  // namespace platform
