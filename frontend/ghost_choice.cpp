/*
 * Keeps the player's choice as 0 or 1 in the preferences and falls back to the game's setting
 * while there is none.
 */
#include "frontend/ghost_choice.h"

#include "core/scene/engine.h"
#include "core/storage/player_prefs.h"
#include "progress/preference_keys.h"

namespace game {

bool GhostChoice::Shown() {
    // -1 stands for no choice made; a stored value other than 0 or 1 is treated the same way.
    // Without a running engine the fallback is false.
    const int chosen = engine::PlayerPrefs::GetInt(PreferenceKeys::kGhostShown, -1);
    if (chosen == 0 || chosen == 1) return chosen == 1;
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine && engine->settings().Read<bool>("ghost.enabled");
}

void GhostChoice::Choose(bool shown) { engine::PlayerPrefs::SetInt(PreferenceKeys::kGhostShown, shown ? 1 : 0); }

}  // namespace game
