/*
 * Draws a level grid from one stored counter and hands the chosen level to the loading panel. Each
 * time the grid is enabled it reads the counter of its mode, refreshes the buttons and restarts
 * their pop-in animation. Choosing a level records it in the database, names the scene on the
 * panel's loader and then shows the panel.
 */
#include "frontend/level_selection.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/ui/text.h"
#include "core/ui/panel_switch.h"
#include "frontend/scene_loader.h"
#include "frontend/sound_manager.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"
#include "progress/static_objects.h"

#include <string>

namespace game {

namespace {

// Looks the child up by position, so the order of a button's children in the scene matters. A
// missing one is logged and gives null, which callers must check.
engine::GameObject* Child(const engine::Button& button, int index) {
    engine::Transform* own = button.transform();
    if (index >= own->childCount()) {
        engine::Logger::Error("Level button '" + button.gameObject()->name() + "' has no child " +
                              std::to_string(index));
        return nullptr;
    }
    return own->GetChild(index)->gameObject();
}

}  // namespace

void LevelSelection::OnEnable() { CheckUnlockLevels(); }

void LevelSelection::CheckUnlockLevels() {
    // Each mode has its own counter, so progress in one does not open levels in the other. With
    // nothing stored it is 0, which leaves just the first level open.
    const char* key = isParkingMode ? PreferenceKeys::kParkingLevelsUnlocked : PreferenceKeys::kLevelsUnlocked;
    levelsUnlocked = engine::PlayerPrefs::GetInt(key, 0);
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        if (levelButtons[i]) RefreshButton(*levelButtons[i], static_cast<int>(i));
        else engine::Logger::Error("LevelSelection: level button " + std::to_string(i) + " is not set");
    }
    // Called again while shown, the animation starts over instead of running twice.
    if (animation_) StopCoroutine(animation_);
    animation_ = StartCoroutine(ButtonAnimationCoroutine());
}

// The counter is the index of the level to play next. With levelsUnlocked 3 and playableLevels 5,
// buttons 0 to 2 read completed, 3 reads play and 4 onwards are locked. With playableLevels 3,
// button 3 is locked as well, because it has no level behind it.
void LevelSelection::RefreshButton(engine::Button& button, int index) const {
    const bool exists = playableLevels < 0 || index < playableLevels;
    const bool locked = index > levelsUnlocked || !exists;
    button.interactable = !locked;
    if (engine::GameObject* status = Child(button, StatusChildIndex())) {
        if (auto* label = status->GetComponentInChildren<engine::Text>(true)) {
            label->text = locked                    ? StaticObjects::LockedStr
                          : index == levelsUnlocked ? StaticObjects::PlayStr
                                                    : StaticObjects::CompletedStr;
        } else {
            engine::Logger::Error("Level button '" + button.gameObject()->name() + "' has no status label");
        }
    }
    if (engine::GameObject* lock = Child(button, LockChildIndex())) lock->SetActive(locked);
}

void LevelSelection::SetButtonsScale(float scale) const {
    for (const auto& button : levelButtons)
        if (button) button->transform()->SetLocalScale({scale, scale, scale});
}

// Grow past full size, shrink below it, then settle; the buttons end at 0.9.
engine::Routine LevelSelection::ButtonAnimationCoroutine() {
    // Growing sets 0 to 1.1 and leaves s at 1.2; shrinking sets 1.2 down to 0.9 and leaves 0.8;
    // settling sets 0.8 and 0.9. Changing a step count moves the final size, since each phase
    // starts from where the last one left s.
    constexpr int kGrowSteps = 12, kShrinkSteps = 4, kSettleSteps = 2;
    constexpr float kStep = 0.1f;
    float s = 0;
    co_await wait;
    for (int i = 0; i < kGrowSteps; ++i) {
        SetButtonsScale(s);
        s += kStep;
        co_await wait;
    }
    for (int i = 0; i < kShrinkSteps; ++i) {
        SetButtonsScale(s);
        s -= kStep;
        co_await wait;
    }
    for (int i = 0; i < kSettleSteps; ++i) {
        SetButtonsScale(s);
        s += kStep;
        // No wait after the last step, as nothing follows it. That makes 18 waits in all,
        // nominally 0.18 seconds at the default of 0.01.
        if (i + 1 < kSettleSteps) co_await wait;
    }
}

void LevelSelection::SelectLevel(int i) {
    if (DatabaseManager* database = DatabaseManager::Live("LevelSelection.SelectLevel")) {
        if (isParkingMode) database->SetCurrentParkingLevel(i);
        else database->SetCurrentLevel(i);
    }
    SceneLoader* loader = loadingPanel ? loadingPanel->GetComponentInChildren<SceneLoader>(true) : nullptr;
    // Named before the panel is shown, so whatever wakes with the panel finds the right scene on
    // the loader.
    if (loader) loader->sceneName_s = isParkingMode ? kParkingScene : kMissionScene;
    else engine::Logger::Error("LevelSelection: the loading panel has no SceneLoader");
    engine::PanelSwitch::Show(loadingPanel, true, "loadingPanel");
    SoundManager::PlayButtonClick();
}

void LevelSelection::Back() {
    engine::PanelSwitch::Show(vehicleSelectionPanel, true, "vehicleSelectionPanel");
    gameObject()->SetActive(false);
    SoundManager::PlayButtonClick();
}

}  // namespace game
