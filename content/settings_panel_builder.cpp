/*
 * Lays out the settings panel in code and ties each control to the Settings component that carries
 * out its choice. Build adds that component to the settings layer first, then works down the rows.
 * The helpers above it place a caption, a choice button or the volume slider. Control flows from a
 * button to a Settings method, while the objects that mark a selection and the slider flow back
 * into the component's fields. BACK and CONTROLS stand apart: one calls the main menu, the other
 * is handed the controls layer.
 */
#include "content/settings_panel_builder.h"

#include "content/controls_panel_builder.h"
#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/ui/image.h"
#include "core/ui/slider.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"

namespace game {

using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

// Six rows fit above BACK with room for the chosen strip under each choice.
constexpr Vector2 kChoice{220, 56};

// A row caption on the left of the panel.
void RowCaption(Transform* panel, const char* name, const char* text, float y) {
    // Right-aligned, so captions of different lengths all end at the same x beside their controls.
    P::Label(panel, name, text, P::kCentre, {-440, y}, {240, 60}, 30, engine::TextAnchor::MiddleRight);
}

// A choice button with the strip that marks it selected.
engine::GameObject* Choice(Transform* panel, const char* name, const char* caption, Vector2 position, Settings* settings,
                           void (Settings::*operation)()) {
    // What comes back is the object Highlight makes, not the button; Build stores it in the
    // Settings field for that option.
    return M::Highlight(*P::ButtonTo(panel, name, caption, P::kCentre, position, kChoice, settings, operation));
}

// The caller has to store the returned slider in Settings itself; nothing here does so.
engine::Slider* VolumeSlider(Transform* panel, Settings* settings, float y) {
    engine::GameObject* object = P::Element(panel, SettingsPanelBuilder::kVolumeSlider, P::kCentre, {90, y}, {560, 40});
    object->AddComponent<engine::Image>()->color = M::kBarBackColour;
    auto* slider = object->AddComponent<engine::Slider>();
    // The slider may outlive the component, so the listener holds a Ref and tests it before each
    // call. The new value is dropped, because SetSound takes no argument.
    slider->onValueChanged.AddListener([live = engine::Ref<Settings>(settings)](float) {
        if (live) live->SetSound();
    });
    return slider;
}

}  // namespace

Settings* SettingsPanelBuilder::Build(const MenuLayers& layers, MainMenu& menu) {
    Transform* at = layers.settings->transform();
    // Added before any control, because the buttons and the slider are bound to this pointer.
    auto* settings = layers.settings->AddComponent<Settings>();
    settings->settingsPanel = layers.settings;
    M::Title(at, "SETTINGS");

    // Six rows, a choice button's height and its chosen strip apart, above BACK.
    constexpr float kRow[] = {190, 110, 30, -50, -130, -210};
    // Rows are 80 apart and buttons 56 tall, which leaves 24 for the strip. Choice columns are 230
    // apart and 220 wide, which leaves 10 between neighbours.
    RowCaption(at, "QualityCaption", "GRAPHICS", kRow[0]);
    P::ButtonTo(at, kQualityDownButton, "-", P::kCentre, {-250, kRow[0]}, {56, 56}, settings, &Settings::DecreaseQuality);
    settings->lowQualityHover = Choice(at, kLowQualityButton, "LOW", {-90, kRow[0]}, settings, &Settings::SetLowQuality);
    settings->mediumQualityHover =
        Choice(at, kMediumQualityButton, "MEDIUM", {140, kRow[0]}, settings, &Settings::SetMediumQuality);
    settings->highQualityHover = Choice(at, kHighQualityButton, "HIGH", {370, kRow[0]}, settings, &Settings::SetHighQuality);
    P::ButtonTo(at, kQualityUpButton, "+", P::kCentre, {530, kRow[0]}, {56, 56}, settings, &Settings::IncreaseQuality);

    RowCaption(at, "SteeringCaption", "STEERING", kRow[1]);
    settings->buttonsHover = Choice(at, kButtonsControlButton, "BUTTONS", {-90, kRow[1]}, settings, &Settings::SetButtonsControl);
    settings->tiltHover = Choice(at, kTiltControlButton, "TILT", {140, kRow[1]}, settings, &Settings::SetTiltControl);
    settings->steeringHover =
        Choice(at, kSteeringControlButton, "WHEEL", {370, kRow[1]}, settings, &Settings::SetSteeringnsControl);

    RowCaption(at, "VolumeCaption", "VOLUME", kRow[2]);
    // The icon takes the column that the "-" button has in the graphics row.
    P::Icon(at, "VolumeIcon", engine::Icon::kSound, "", P::kCentre, {-250, kRow[2]}, {50, 50});
    settings->soundSlider = VolumeSlider(at, settings, kRow[2]);

    RowCaption(at, "TextSizeCaption", "TEXT SIZE", kRow[3]);
    settings->textSize100Hover = Choice(at, kTextSize100Button, "100%", {-90, kRow[3]}, settings, &Settings::SetTextSize100);
    settings->textSize125Hover = Choice(at, kTextSize125Button, "125%", {140, kRow[3]}, settings, &Settings::SetTextSize125);
    settings->textSize150Hover = Choice(at, kTextSize150Button, "150%", {370, kRow[3]}, settings, &Settings::SetTextSize150);

    RowCaption(at, "RemindersCaption", "REMINDERS", kRow[4]);
    // A two-way choice fills the first two columns and leaves the third empty, so the rows stay
    // aligned.
    settings->remindersOnHover = Choice(at, kRemindersOnButton, "ON", {-90, kRow[4]}, settings, &Settings::SetRemindersOn);
    settings->remindersOffHover = Choice(at, kRemindersOffButton, "OFF", {140, kRow[4]}, settings, &Settings::SetRemindersOff);

    RowCaption(at, "GhostCaption", "GHOST", kRow[5]);
    settings->ghostOnHover = Choice(at, kGhostOnButton, "ON", {-90, kRow[5]}, settings, &Settings::SetGhostOn);
    settings->ghostOffHover = Choice(at, kGhostOffButton, "OFF", {140, kRow[5]}, settings, &Settings::SetGhostOff);

    // BACK goes to the menu, not to Settings, and is marked as the panel's cancel button.
    P::ButtonTo(at, kSettingsBackButton, "BACK", P::kBottom, {0, 14}, {240, 72}, &menu, &MainMenu::CloseSettings)->isCancel = true;
    M::PanelButton(at, ControlsPanelBuilder::kOpenButton, "CONTROLS", P::kBottom, {330, 14}, {300, 72}, layers.controls, true);
    return settings;
}

}  // namespace game
