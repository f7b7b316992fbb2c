#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"

#include <string>

namespace game {

// The "MainMenu" scene's controller: privacy-policy acceptance on first start, the default
// settings, and the switches between the menu's panels (buttons call the operations).
class MainMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> policyPanel;
    engine::Ref<engine::GameObject> remindersPanel;  // "Remind you to play?", once, after the policy
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> modePanel;
    engine::Ref<engine::GameObject> vehicleSelectionPanel;
    engine::Ref<engine::GameObject> dailyRewardPanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> quitPanel;

    static constexpr int kTargetFrameRate = 60;

    void Start() override;

    void Play();
    void SelectMode(int i);  // 0 mission, 1 parking
    void BackFromModeSelection();
    void OpenDailyReward();
    void OpenSettings();
    void CloseSettings();
    void RateUs();
    void MoreGame();
    void OpenPrivacyPolicy();
    void Quit();
    void QuitYes();
    void QuitNo();
    void AcceptPolicy();
    void DeclinePolicy();
    void AllowReminders();
    void RefuseReminders();

private:
    // Writes the settings a first launch has not stored yet.
    static void StoreDefaultSettings();
    // The reminders question, once the policy is accepted and until it is answered.
    void AskForRemindersIfNotAsked();
    static void AskForNotificationPermission();
    static void OpenLink(const std::string& url, const char* which);
};

}  // namespace game
