/*
 * Leads the player through the menu by showing one panel and hiding another, and holds the
 * reminders question back until the privacy policy is accepted. Start sets the frame rate, time
 * scale, volume and quality, partly from stored preferences; after that the button operations do
 * the work. The answers are kept in the preferences and the notification service, not in this
 * object, so each start of the menu works out from them which questions to show.
 */
#include "frontend/main_menu.h"

#include "core/system/application.h"
#include "core/audio/audio_listener.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/quality_settings.h"
#include "core/flow/time.h"
#include "core/ui/panel_switch.h"
#include "frontend/sound_manager.h"
#include "frontend/store_page.h"
#include "notifications/crashlytics_init.h"
#include "platform/notifications/local_notification_service.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"

#include <string>

namespace game {

using engine::PlayerPrefs;

void MainMenu::Start() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Undoes a time scale left at zero by a paused game, which would hold still whatever runs on
    // scaled time here.
    engine::Time::SetTimeScale(1);
    // The key's presence alone counts as acceptance; its value is not read.
    engine::PanelSwitch::Show(policyPanel, !PlayerPrefs::HasKey(PreferenceKeys::kPrivacyPolicy), "policyPanel");
    AskForRemindersIfNotAsked();
    StoreDefaultSettings();
    engine::AudioListener::SetVolume(PlayerPrefs::GetFloat(PreferenceKeys::kSound, 1.0f));
    // The stored level itself, not the settings panel's level - 1: the panel maps it once it
    // is first opened or a quality is chosen.
    engine::QualitySettings::SetQualityLevel(PlayerPrefs::GetInt(PreferenceKeys::kQualityLevel, 1));
}

// Each key is tested by itself, so a value the player chose stays, even a sound volume of 0, and
// one missing key is filled without touching the others.
void MainMenu::StoreDefaultSettings() {
    if (!PlayerPrefs::HasKey(PreferenceKeys::kSound)) PlayerPrefs::SetFloat(PreferenceKeys::kSound, 1.0f);
    if (!PlayerPrefs::HasKey(PreferenceKeys::kControls)) PlayerPrefs::SetInt(PreferenceKeys::kControls, 0);
    if (!PlayerPrefs::HasKey(PreferenceKeys::kQualityLevel)) PlayerPrefs::SetInt(PreferenceKeys::kQualityLevel, 1);
}

void MainMenu::Play() {
    engine::PanelSwitch::Show(modePanel, true, "modePanel");
    engine::PanelSwitch::Show(mainPanel, false, "mainPanel");
    SoundManager::PlayButtonClick();
}

void MainMenu::SelectMode(int i) {
    // With no live database the mode is not set, yet the panels still switch and the menu moves
    // on.
    if (DatabaseManager* database = DatabaseManager::Live("MainMenu.SelectMode")) database->SetCurrentMode(i);
    engine::PanelSwitch::Show(vehicleSelectionPanel, true, "vehicleSelectionPanel");
    engine::PanelSwitch::Show(modePanel, false, "modePanel");
    SoundManager::PlayButtonClick();
}

void MainMenu::BackFromModeSelection() {
    engine::PanelSwitch::Show(modePanel, false, "modePanel");
    engine::PanelSwitch::Show(mainPanel, true, "mainPanel");
    SoundManager::PlayButtonClick();
}

void MainMenu::OpenDailyReward() {
    engine::PanelSwitch::Show(dailyRewardPanel, true, "dailyRewardPanel");
    SoundManager::PlayButtonClick();
}

void MainMenu::OpenSettings() {
    engine::PanelSwitch::Show(settingsPanel, true, "settingsPanel");
    SoundManager::PlayButtonClick();
}

void MainMenu::CloseSettings() {
    engine::PanelSwitch::Show(settingsPanel, false, "settingsPanel");
    SoundManager::PlayButtonClick();
}

void MainMenu::RateUs() {
    StorePage::Open();
    SoundManager::PlayButtonClick();
}

// An empty address is logged under the name in `which` and nothing opens. The callers play their
// click either way.
void MainMenu::OpenLink(const std::string& url, const char* which) {
    if (url.empty()) engine::Logger::Error(std::string("MainMenu: the ") + which + " link is not set");
    else engine::Application::OpenURL(url);
}

void MainMenu::MoreGame() {
    if (DatabaseManager* database = DatabaseManager::Live("MainMenu.MoreGame"))
        OpenLink(database->moreGamesURL, "more-games");
    SoundManager::PlayButtonClick();
}

void MainMenu::OpenPrivacyPolicy() {
    if (DatabaseManager* database = DatabaseManager::Live("MainMenu.OpenPrivacyPolicy"))
        OpenLink(database->privacyPolicyURL, "privacy-policy");
    SoundManager::PlayButtonClick();
}

// Only puts the question; the application ends in QuitYes.
void MainMenu::Quit() { engine::PanelSwitch::Show(quitPanel, true, "quitPanel"); }

void MainMenu::QuitYes() { engine::Application::Quit(); }

void MainMenu::QuitNo() { engine::PanelSwitch::Show(quitPanel, false, "quitPanel"); }

void MainMenu::AcceptPolicy() {
    engine::PanelSwitch::Show(policyPanel, false, "policyPanel");
    // Must come before the reminders question, which looks for this key and would otherwise stay
    // hidden until the menu starts again.
    PlayerPrefs::SetInt(PreferenceKeys::kPrivacyPolicy, 1);
    AskForRemindersIfNotAsked();
}

// Nothing is stored on the way out, so the policy panel comes up again at the next start.
void MainMenu::DeclinePolicy() { engine::Application::Quit(); }

// Without an instance the request is skipped, and the reminders answer already recorded still
// stands.
void MainMenu::AskForNotificationPermission() {
    // The permission request reads the answer just given, and logs it.
    if (CrashlyticsInit* asker = CrashlyticsInit::Instance()) asker->AskForNotificationRequest();
}

void MainMenu::AskForRemindersIfNotAsked() {
    using Service = platform::LocalNotificationService;
    // Both conditions are needed: a new player sees the policy alone, and one who has answered
    // sees neither question. The result also hides the panel when false, so it need not start
    // hidden in the scene.
    const bool ask = PlayerPrefs::HasKey(PreferenceKeys::kPrivacyPolicy) &&
                     Service::PlayersAnswer() == Service::RemindersAnswer::NotAsked;
    engine::PanelSwitch::Show(remindersPanel, ask, "remindersPanel");
}

void MainMenu::AllowReminders() {
    // Recorded before the permission request, which would otherwise still find the question
    // unanswered.
    platform::LocalNotificationService::AnswerReminders(true);
    AskForNotificationPermission();
    engine::PanelSwitch::Show(remindersPanel, false, "remindersPanel");
    SoundManager::PlayButtonClick();
}

// The permission request runs after a refusal too, and finds the refusal as the player's answer.
void MainMenu::RefuseReminders() {
    platform::LocalNotificationService::AnswerReminders(false);
    AskForNotificationPermission();
    engine::PanelSwitch::Show(remindersPanel, false, "remindersPanel");
    SoundManager::PlayButtonClick();
}

}  // namespace game
