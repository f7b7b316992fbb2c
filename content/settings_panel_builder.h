/*
 * Declares the builder of the settings panel together with the object names it gives to its
 * buttons and slider. The names are public, so code that looks for a control can share them with
 * Build instead of repeating the text.
 */
#pragma once

#include "content/menu_layers.h"

namespace game {

// Only pointers and references to these are needed here, so their headers stay out.
class MainMenu;
class Settings;

// The settings panel: graphics quality, steering input, volume, reminders and the ghost.
class SettingsPanelBuilder {
public:
    static constexpr const char* kLowQualityButton = "LowQualityButton";
    static constexpr const char* kMediumQualityButton = "MediumQualityButton";
    static constexpr const char* kHighQualityButton = "HighQualityButton";
    // Steps down from the current quality, where the three above each pick a fixed level.
    static constexpr const char* kQualityDownButton = "QualityDownButton";
    static constexpr const char* kQualityUpButton = "QualityUpButton";
    static constexpr const char* kButtonsControlButton = "ButtonsControlButton";
    static constexpr const char* kTiltControlButton = "TiltControlButton";
    // Its caption on screen is "WHEEL".
    static constexpr const char* kSteeringControlButton = "SteeringControlButton";
    static constexpr const char* kVolumeSlider = "VolumeSlider";
    static constexpr const char* kTextSize100Button = "TextSize100Button";
    static constexpr const char* kTextSize125Button = "TextSize125Button";
    static constexpr const char* kTextSize150Button = "TextSize150Button";
    static constexpr const char* kRemindersOnButton = "RemindersOnButton";
    static constexpr const char* kRemindersOffButton = "RemindersOffButton";
    static constexpr const char* kGhostOnButton = "GhostOnButton";
    static constexpr const char* kGhostOffButton = "GhostOffButton";
    static constexpr const char* kSettingsBackButton = "SettingsBackButton";

    // Call once per layer: each call adds another Settings component and another set of controls.
    static Settings* Build(const MenuLayers& layers, MainMenu& menu);
};

}  // namespace game
