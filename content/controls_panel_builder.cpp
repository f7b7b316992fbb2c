/*
 * Lays out the controls panel at fixed positions and gives the ControlsScreen component pointers
 * to the texts it has to keep up to date. Build adds that component first, because the buttons of
 * the rows and palettes are bound to one of its member functions together with an int that says
 * which action, slot or palette was meant. Button names come from the public name functions, which
 * build them from stored names, so code looking for a button can ask for the same string.
 */
#include "content/controls_panel_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/graphics/signal_palette.h"
#include "core/input/input_bindings.h"
#include "frontend/controls_screen.h"

#include <cctype>

namespace game {

using engine::InputAction;
using engine::InputBindings;
using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

// Taking x as a button's centre, the columns stand 10 apart at the sizes below: the first key
// spans -175 to -25, the second -15 to 135, the pad 145 to 315 and the toggle 325 to 475.
constexpr float kCaptionX = -360, kKeyX[] = {-100, 60}, kPadX = 230, kToggleX = 400;
// Row n sits at 220 - 42n and the message line at -208 + 48 = -160. Nine rows fit above it: the
// ninth is at -116, while a tenth at -158 would lie over the message.
constexpr float kFirstRowY = 220, kRowStep = 42, kPaletteY = -208, kPaletteX = -100;
constexpr Vector2 kKeySize{150, 38}, kPadSize{170, 38}, kToggleSize{150, 38}, kPaletteSize{170, 40};
constexpr int kRowText = 24;

// "steerLeft" as a name part: "SteerLeft".
std::string NamePart(std::string_view stored) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // An empty name stays empty.
    std::string part(stored);
    if (!part.empty()) part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
    return part;
}

// Callers use the result at once, so the button must have a text among its children.
engine::Text* CaptionOf(engine::Button& button) { return button.gameObject()->GetComponentInChildren<engine::Text>(true); }

// The caption starts empty. Row keeps the Text behind it in the screen's row, where it can be
// filled in later.
engine::Button* RowButton(Transform* at, const std::string& name, float x, float y, Vector2 size, ControlsScreen* screen,
                          void (ControlsScreen::*operation)(int), int value) {
    engine::Button* button = M::ButtonWith(at, name, "", P::kCentre, {x, y}, size, screen, operation, value);
    CaptionOf(*button)->fontSize = kRowText;
    return button;
}

// The action number serves as enum value, index into screen->rows and vertical position, so the
// three have to stay in step. Action 3 lands at 220 - 126 = 94.
void Row(Transform* at, ControlsScreen* screen, int action) {
    const auto which = static_cast<InputAction>(action);
    const float y = kFirstRowY - kRowStep * static_cast<float>(action);
    P::Label(at, "Caption" + NamePart(InputBindings::StoredName(which)), std::string(InputBindings::Caption(which)),
             P::kCentre, {kCaptionX, y}, {340, 38}, kRowText, engine::TextAnchor::MiddleRight);
    ControlsScreen::Row& row = screen->rows[static_cast<size_t>(action)];
    // A button carries one int, so action and slot are packed together: action 3, slot 1 gives 7,
    // from which 7 / 2 = 3 and 7 % 2 = 1 lead back.
    for (int slot = 0; slot < 2; ++slot)
        row.keys[static_cast<size_t>(slot)] = CaptionOf(*RowButton(at, ControlsPanelBuilder::KeyButton(action, slot),
                                                                   kKeyX[slot], y, kKeySize, screen,
                                                                   &ControlsScreen::BindKey, action * 2 + slot));
    row.pad = CaptionOf(*RowButton(at, ControlsPanelBuilder::PadButton(action), kPadX, y, kPadSize, screen,
                                   &ControlsScreen::BindPad, action));
    // Other actions get no toggle button, and their row.toggle is not set here.
    if (InputBindings::IsHoldAction(which))
        row.toggle = CaptionOf(*RowButton(at, ControlsPanelBuilder::ToggleButton(action), kToggleX, y, kToggleSize,
                                          screen, &ControlsScreen::FlipToggle, action));
}

void Headings(Transform* at) {
    auto heading = [&](const char* name, const char* text, float x) {
        P::Label(at, name, text, P::kCentre, {x, kFirstRowY + 34}, {170, 26}, 20)->color = engine::UiPalette::kTextMuted;
    };
    // Centred over both key columns: (-100 + 60) / 2 = -20.
    heading("KeysHeading", "KEYS", (kKeyX[0] + kKeyX[1]) / 2);
    heading("PadHeading", "GAMEPAD", kPadX);
    heading("ToggleHeading", "HOLD / TOGGLE", kToggleX);
}

}  // namespace

// The name follows the stored name, not the number, so reordering the actions leaves it unchanged
// while changing a stored name renames the button.
std::string ControlsPanelBuilder::KeyButton(int action, int slot) {
    return "Key" + std::to_string(slot) + NamePart(InputBindings::StoredName(static_cast<InputAction>(action)));
}
std::string ControlsPanelBuilder::PadButton(int action) {
    return "Pad" + NamePart(InputBindings::StoredName(static_cast<InputAction>(action)));
}
std::string ControlsPanelBuilder::ToggleButton(int action) {
    return "Toggle" + NamePart(InputBindings::StoredName(static_cast<InputAction>(action)));
}
std::string ControlsPanelBuilder::PaletteButton(int kind) {
    return "Palette" + NamePart(engine::SignalPalette::StoredName(static_cast<engine::SignalPaletteKind>(kind)));
}

ControlsScreen* ControlsPanelBuilder::Build(const MenuLayers& layers) {
    Transform* at = layers.controls->transform();
    auto* screen = layers.controls->AddComponent<ControlsScreen>();
    screen->panel = layers.controls;
    M::Title(at, "CONTROLS");
    Headings(at);
    for (int action = 0; action < static_cast<int>(engine::kInputActionCount); ++action) Row(at, screen, action);

    screen->message = P::Label(at, kMessage, "", P::kCentre, {0, kPaletteY + 48}, {1200, 34}, 24);

    P::Label(at, "PaletteCaption", "COLOURS", P::kCentre, {kCaptionX, kPaletteY}, {340, 40}, kRowText,
             engine::TextAnchor::MiddleRight);
    // Choices run to the right in enum order, 175 apart and 170 wide. The kind is also the index
    // into paletteHover, which needs an entry for each palette.
    for (int kind = 0; kind < static_cast<int>(engine::SignalPaletteKind::Count); ++kind) {
        const auto which = static_cast<engine::SignalPaletteKind>(kind);
        engine::Button* choice = M::ButtonWith(at, PaletteButton(kind), std::string(engine::SignalPalette::Caption(which)),
                                               P::kCentre, {kPaletteX + 175.0f * static_cast<float>(kind), kPaletteY},
                                               kPaletteSize, screen, &ControlsScreen::ChoosePalette, kind);
        CaptionOf(*choice)->fontSize = kRowText;
        screen->paletteHover[static_cast<size_t>(kind)] = M::Highlight(*choice);
    }

    P::ButtonTo(at, kResetButton, "RESET TO DEFAULTS", P::kBottom, {-170, 40}, {340, 60}, screen,
                &ControlsScreen::ResetToDefaults);
    P::ButtonTo(at, kBackButton, "BACK", P::kBottom, {170, 40}, {200, 60}, screen, &ControlsScreen::Close)->isCancel = true;
    return screen;
}

}  // namespace game
