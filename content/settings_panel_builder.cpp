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

constexpr Vector2 kChoice{220, 70};

// A row caption on the left of the panel.
void RowCaption(Transform* panel, const char* name, const char* text, float y) {
    P::Label(panel, name, text, P::kCentre, {-440, y}, {240, 60}, 30, engine::TextAnchor::MiddleRight);
}

// A choice button with the strip that marks it selected.
engine::GameObject* Choice(Transform* panel, const char* name, const char* caption, Vector2 position, Settings* settings,
                           void (Settings::*operation)()) {
    return M::Highlight(*P::ButtonTo(panel, name, caption, P::kCentre, position, kChoice, settings, operation));
}

engine::Slider* VolumeSlider(Transform* panel, Settings* settings) {
    engine::GameObject* object = P::Element(panel, SettingsPanelBuilder::kVolumeSlider, P::kCentre, {90, -40}, {560, 40});
    object->AddComponent<engine::Image>()->color = M::kBarBackColour;
    auto* slider = object->AddComponent<engine::Slider>();
    slider->onValueChanged.AddListener([live = engine::Ref<Settings>(settings)](float) {
        if (live) live->SetSound();
    });
    return slider;
}

}  // namespace

Settings* SettingsPanelBuilder::Build(const MenuLayers& layers, MainMenu& menu) {
    Transform* at = layers.settings->transform();
    auto* settings = layers.settings->AddComponent<Settings>();
    settings->settingsPanel = layers.settings;
    M::Title(at, "SETTINGS");

    RowCaption(at, "QualityCaption", "GRAPHICS", 180);
    P::ButtonTo(at, kQualityDownButton, "-", P::kCentre, {-250, 180}, {70, 70}, settings, &Settings::DecreaseQuality);
    settings->lowQualityHover = Choice(at, kLowQualityButton, "LOW", {-90, 180}, settings, &Settings::SetLowQuality);
    settings->mediumQualityHover =
        Choice(at, kMediumQualityButton, "MEDIUM", {140, 180}, settings, &Settings::SetMediumQuality);
    settings->highQualityHover = Choice(at, kHighQualityButton, "HIGH", {370, 180}, settings, &Settings::SetHighQuality);
    P::ButtonTo(at, kQualityUpButton, "+", P::kCentre, {530, 180}, {70, 70}, settings, &Settings::IncreaseQuality);

    RowCaption(at, "SteeringCaption", "STEERING", 70);
    settings->buttonsHover = Choice(at, kButtonsControlButton, "BUTTONS", {-90, 70}, settings, &Settings::SetButtonsControl);
    settings->tiltHover = Choice(at, kTiltControlButton, "TILT", {140, 70}, settings, &Settings::SetTiltControl);
    settings->steeringHover =
        Choice(at, kSteeringControlButton, "WHEEL", {370, 70}, settings, &Settings::SetSteeringnsControl);

    RowCaption(at, "VolumeCaption", "VOLUME", -40);
    P::Icon(at, "VolumeIcon", engine::Icon::kSound, "", P::kCentre, {-250, -40}, {50, 50});
    settings->soundSlider = VolumeSlider(at, settings);

    RowCaption(at, "RemindersCaption", "REMINDERS", -150);
    settings->remindersOnHover = Choice(at, kRemindersOnButton, "ON", {-90, -150}, settings, &Settings::SetRemindersOn);
    settings->remindersOffHover = Choice(at, kRemindersOffButton, "OFF", {140, -150}, settings, &Settings::SetRemindersOff);

    P::ButtonTo(at, kSettingsBackButton, "BACK", P::kBottom, {0, 50}, {240, 80}, &menu, &MainMenu::CloseSettings)->isCancel = true;
    M::PanelButton(at, ControlsPanelBuilder::kOpenButton, "CONTROLS", P::kBottom, {330, 50}, {300, 80}, layers.controls, true);
    return settings;
}

}  // namespace game
