/*
 * Restores the stored choices when the panel starts, then serves its buttons. Quality, text size
 * and controls each pass through one Apply method, which moves the highlight and hands the value
 * on; Start uses those same methods, so a restored choice and a clicked one take the same path.
 * The reminders and ghost answers are kept by other classes, and this code passes the player's
 * answer to them and lights the matching highlight.
 */
#include "frontend/settings.h"

#include "core/audio/audio_listener.h"
#include "core/input/input.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/quality_settings.h"
#include "core/ui/panel_switch.h"
#include "core/system/shown_toast.h"
#include "core/ui/text_size.h"
#include "frontend/ghost_choice.h"
#include "frontend/sound_manager.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "progress/preference_keys.h"

#include <algorithm>

namespace game {

using engine::PlayerPrefs;

void Settings::Start() {
    // With nothing stored the default 0 fails the range test, so the engine keeps its current
    // quality level and no key is written.
    qualityLevel = PlayerPrefs::GetInt(PreferenceKeys::kQualityLevel, 0);
    // A stored value outside 1..3 selects nothing.
    if (qualityLevel >= kLowQuality && qualityLevel <= kHighQuality) ApplyQuality(qualityLevel);
    if (soundSlider) soundSlider->SetValue(PlayerPrefs::GetFloat(PreferenceKeys::kSound, 0.0f));
    else engine::Logger::Error("Settings: the scene left soundSlider unset");
    const int controls = PlayerPrefs::GetInt(PreferenceKeys::kControls, 0);
    // A missing key reads as 0, the buttons mode, while an unknown value falls back to steering: 0
    // stays 0, 1 stays 1, and both 2 and 7 give 2. ApplyControls then stores the result.
    ApplyControls(controls == kTiltControl || controls == kButtonsControl ? controls : kSteeringControl);
    // Setting the size to the value just read lights its highlight without changing it.
    ApplyTextSize(engine::TextSize::Percent());
    ShowRemindersChoice();
    ShowGhostChoice(GhostChoice::Shown());
    // Has to stay last: set any earlier, the selections above would click, and the text size in
    // force would be stored as if the player had picked it.
    canPlaySounds = true;
}

void Settings::SetLowQuality() { ApplyQuality(kLowQuality); }
void Settings::SetMediumQuality() { ApplyQuality(kMediumQuality); }
void Settings::SetHighQuality() { ApplyQuality(kHighQuality); }

// Both steps stay inside 1..3 and re-apply at the ends, click included.
void Settings::DecreaseQuality() { ApplyQuality(std::clamp(qualityLevel - 1, kLowQuality, kHighQuality)); }
// From an unset 0 both steps land on low, since -1 and 1 both clamp to 1; from 3, increasing
// clamps 4 back to 3.
void Settings::IncreaseQuality() { ApplyQuality(std::clamp(qualityLevel + 1, kLowQuality, kHighQuality)); }

void Settings::ApplyQuality(int level) {
    // Kept in step with the buttons too, so a later step starts from what is shown.
    qualityLevel = level;
    engine::PanelSwitch::Show(lowQualityHover, level == kLowQuality, "lowQualityHover");
    engine::PanelSwitch::Show(mediumQualityHover, level == kMediumQuality, "mediumQualityHover");
    engine::PanelSwitch::Show(highQualityHover, level == kHighQuality, "highQualityHover");
    PlayerPrefs::SetInt(PreferenceKeys::kQualityLevel, level);
    engine::QualitySettings::SetQualityLevel(level - 1);
    ClickIfAllowed();
}

void Settings::SetTextSize100() { ApplyTextSize(100); }
void Settings::SetTextSize125() { ApplyTextSize(125); }
void Settings::SetTextSize150() { ApplyTextSize(150); }

void Settings::ApplyTextSize(int percent) {
    engine::TextSize::SetPercent(percent);
    // Read back rather than reusing the argument, so the highlight and the stored value follow
    // what TextSize holds. A size other than these three lights no highlight.
    const int chosen = engine::TextSize::Percent();
    engine::PanelSwitch::Show(textSize100Hover, chosen == 100, "textSize100Hover");
    engine::PanelSwitch::Show(textSize125Hover, chosen == 125, "textSize125Hover");
    engine::PanelSwitch::Show(textSize150Hover, chosen == 150, "textSize150Hover");
    // Only a player's own pick is stored, so the operator's default still reaches those who never chose.
    if (canPlaySounds) PlayerPrefs::SetInt(PreferenceKeys::kTextSize, chosen);
    ClickIfAllowed();
}

void Settings::SetButtonsControl() { ApplyControls(kButtonsControl); }
void Settings::SetTiltControl() {
    // Applied before the hint test, so the early return below skips only the toast and the mode is
    // selected either way.
    ApplyControls(kTiltControl);
    // Without a tilt sensor, tilt is something else; say what, once.
    if (engine::Input::hasAccelerometer() || PlayerPrefs::HasKey(PreferenceKeys::kTiltHintShown)) return;
    engine::ShownToast::Show(kDesktopTiltHint);
    PlayerPrefs::SetInt(PreferenceKeys::kTiltHintShown, 1);
}
void Settings::SetSteeringnsControl() { ApplyControls(kSteeringControl); }

void Settings::ApplyControls(int mode) {
    engine::PanelSwitch::Show(buttonsHover, mode == kButtonsControl, "buttonsHover");
    engine::PanelSwitch::Show(tiltHover, mode == kTiltControl, "tiltHover");
    engine::PanelSwitch::Show(steeringHover, mode == kSteeringControl, "steeringHover");
    // The vehicle gets the mode at once, so a change does not wait for the next start.
    HandControlModeToVehicle(mode);
    PlayerPrefs::SetInt(PreferenceKeys::kControls, mode);
    ClickIfAllowed();
}

void Settings::HandControlModeToVehicle(int mode) { platform::VehicleControlSettings::Current().SetMode(mode); }

// Takes the volume from the slider itself, so it has to run after the slider has moved. The new
// volume is heard at once and stored, with no click.
void Settings::SetSound() {
    if (!soundSlider) {
        engine::Logger::Error("Settings.SetSound: the scene left soundSlider unset");
        return;
    }
    const float volume = soundSlider->value();
    PlayerPrefs::SetFloat(PreferenceKeys::kSound, volume);
    engine::AudioListener::SetVolume(volume);
}

void Settings::SetRemindersOn() {
    platform::LocalNotificationService::AnswerReminders(true);
    ShowRemindersChoice();
    ClickIfAllowed();
}

void Settings::SetRemindersOff() {
    platform::LocalNotificationService::AnswerReminders(false);
    ShowRemindersChoice();
    ClickIfAllowed();
}

// Asks the service instead of taking the choice as an argument, so it must run after
// AnswerReminders to show the new answer. Any answer other than Yes lights the off highlight.
void Settings::ShowRemindersChoice() {
    using Answer = platform::LocalNotificationService::RemindersAnswer;
    const bool on = platform::LocalNotificationService::PlayersAnswer() == Answer::Yes;
    engine::PanelSwitch::Show(remindersOnHover, on, "remindersOnHover");
    engine::PanelSwitch::Show(remindersOffHover, !on, "remindersOffHover");
}

void Settings::SetGhostOn() {
    GhostChoice::Choose(true);
    ShowGhostChoice(true);
    ClickIfAllowed();
}

void Settings::SetGhostOff() {
    GhostChoice::Choose(false);
    ShowGhostChoice(false);
    ClickIfAllowed();
}

// Unlike the reminders, this trusts its caller's value, so callers pass the same choice they
// handed to GhostChoice.
void Settings::ShowGhostChoice(bool shown) {
    engine::PanelSwitch::Show(ghostOnHover, shown, "ghostOnHover");
    engine::PanelSwitch::Show(ghostOffHover, !shown, "ghostOffHover");
}

// Needs no save step, because the setters pass on each choice as it is made.
void Settings::Back() { engine::PanelSwitch::Show(settingsPanel, false, "settingsPanel"); }

void Settings::ClickIfAllowed() const {
    if (canPlaySounds) SoundManager::PlayButtonClick();
}

}  // namespace game
