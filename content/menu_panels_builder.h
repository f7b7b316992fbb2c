#pragma once

#include "content/menu_layers.h"

namespace game {

class CameraRotate;
class MainMenu;

// The main menu's own panels: the main panel with the backdrop's drag area, the mode
// choice, the quit question and the privacy-policy question.
class MenuPanelsBuilder {
public:
    // Main panel.
    static constexpr const char* kPlayButton = "PlayButton";
    static constexpr const char* kSettingsButton = "SettingsButton";
    static constexpr const char* kDailyRewardButton = "DailyRewardButton";
    static constexpr const char* kTimedRewardsButton = "TimedRewardsButton";
    static constexpr const char* kAchievementsButton = "AchievementsButton";
    static constexpr const char* kFreeCoinsButton = "FreeCoinsButton";
    static constexpr const char* kRateUsButton = "RateUsButton";
    static constexpr const char* kRatingBadgeButton = "RatingBadgeButton";
    static constexpr const char* kMoreGamesButton = "MoreGamesButton";
    static constexpr const char* kPrivacyPolicyButton = "PrivacyPolicyButton";
    static constexpr const char* kQuitButton = "QuitButton";
    static constexpr const char* kDragArea = "DragArea";
    // Mode choice.
    static constexpr const char* kMissionModeButton = "MissionModeButton";
    static constexpr const char* kParkingModeButton = "ParkingModeButton";
    static constexpr const char* kModeBackButton = "ModeBackButton";
    // Quit question.
    static constexpr const char* kQuitYesButton = "QuitYesButton";
    static constexpr const char* kQuitNoButton = "QuitNoButton";
    // Privacy policy.
    static constexpr const char* kAcceptPolicyButton = "AcceptPolicyButton";
    static constexpr const char* kDeclinePolicyButton = "DeclinePolicyButton";
    static constexpr const char* kReadPolicyButton = "ReadPolicyButton";
    // Reminders question.
    static constexpr const char* kRemindersYesButton = "RemindersYesButton";
    static constexpr const char* kRemindersNoButton = "RemindersNoButton";

    // Fills the layers and hands them to the menu; dragging on the main panel turns
    // `backdropCamera`.
    static void Build(const MenuLayers& layers, MainMenu& menu, CameraRotate* backdropCamera);

private:
    static void MainPanel(const MenuLayers& layers, MainMenu& menu, CameraRotate* backdropCamera);
    static void ModePanel(const MenuLayers& layers, MainMenu& menu);
    static void RemindersPanel(const MenuLayers& layers, MainMenu& menu);
    static void QuitPanel(const MenuLayers& layers, MainMenu& menu);
    static void PolicyPanel(const MenuLayers& layers, MainMenu& menu);
};

}  // namespace game
