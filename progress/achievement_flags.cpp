/*
 * Raises an achievement's available flag in the preference store, unless its claimed flag is set,
 * so a claimed one isn't offered again.
 */
#include "progress/achievement_flags.h"

#include "core/storage/player_prefs.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;

void AchievementFlags::Offer(int n) {
    if (!IsClaimed(n)) PlayerPrefs::SetInt(PreferenceKeys::AchievementAvailable(n), 1);
}

bool AchievementFlags::IsClaimed(int n) { return PlayerPrefs::GetInt(PreferenceKeys::AchievementClaimed(n), 0) != 0; }

}  // namespace game
