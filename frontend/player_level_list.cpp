/*
 * Switches between the game's level grid and the player's own levels, and starts or edits one of
 * the latter. Playing goes through the level selection by number, while editing stores the lot's
 * name in the preferences and then brings up the loading panel with the editor as its scene. Both
 * paths need `selection`, and log an error without it.
 */
#include "frontend/player_level_list.h"

#include "core/storage/player_prefs.h"
#include "core/system/logger.h"
#include "core/ui/panel_switch.h"
#include "frontend/scene_loader.h"
#include "frontend/sound_manager.h"
#include "progress/preference_keys.h"

namespace game {

void PlayerLevelList::ShowOwn() {
    engine::PanelSwitch::Show(gameLevels, false, "gameLevels");
    engine::PanelSwitch::Show(ownLevels, true, "ownLevels");
    SoundManager::PlayButtonClick();
}

// Plays no click, as OnEnable calls it too, when no button was pressed.
void PlayerLevelList::ShowGame() {
    engine::PanelSwitch::Show(ownLevels, false, "ownLevels");
    engine::PanelSwitch::Show(gameLevels, true, "gameLevels");
}

void PlayerLevelList::Play(int k) {
    if (!selection) {
        engine::Logger::Error("PlayerLevelList: no level selection to start level " + std::to_string(k) + " with");
        return;
    }
    // `k` counts from 0: with firstLevel 11, k = 2 starts level 13.
    selection->SelectLevel(firstLevel + k);
}

void PlayerLevelList::Edit(int row) {
    // The row is checked for range before it is used as an index; an empty entry marks a row with
    // no lot.
    if (row < 0 || static_cast<size_t>(row) >= editableLots.size() || editableLots[static_cast<size_t>(row)].empty()) {
        engine::Logger::Error("PlayerLevelList: row " + std::to_string(row) + " has no lot to edit");
        return;
    }
    OpenEditor(editableLots[static_cast<size_t>(row)]);
}

void PlayerLevelList::NewLot() { OpenEditor(""); }

void PlayerLevelList::OpenEditor(const std::string& lot) {
    engine::PlayerPrefs::SetString(PreferenceKeys::kEditedLot, lot);
    engine::GameObject* loading = selection ? selection->loadingPanel.get() : nullptr;
    SceneLoader* loader = loading ? loading->GetComponentInChildren<SceneLoader>(true) : nullptr;
    if (!loader) {
        engine::Logger::Error("PlayerLevelList: the loading panel has no SceneLoader");
        return;
    }
    // Set before the panel is shown, since enabling the panel can start the loader, which reads
    // this name.
    loader->sceneName_s = kEditorScene;
    engine::PanelSwitch::Show(selection->loadingPanel, true, "loadingPanel");
    SoundManager::PlayButtonClick();
}

}  // namespace game
