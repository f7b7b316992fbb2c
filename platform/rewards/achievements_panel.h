#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/button.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

#include <string>
#include <vector>

namespace platform {

enum class AchievementState;

// The achievements component's screen: per achievement its title, its state and the claim
// button, which only an available achievement lets through.
class AchievementsPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> titleLabels;  // achievement id - 1
    std::vector<engine::Ref<engine::Text>> stateLabels;
    std::vector<engine::Ref<engine::Button>> claimButtons;

    void OnEnable() override { Refresh(); }

    void ClaimAchievement(int id);  // 1-based, as the achievements' ids
    void Refresh();

    static std::string StateText(AchievementState state);  // "LOCKED", "REACHED", "CLAIMED"
};

}  // namespace platform
