/*
 * Drives the controls screen as a player would: buttons are pressed by name, keys and pad controls
 * are fed through the engine's input, and the outcome is read in three places, the labels, the
 * live bindings and the saved JSON file. Each test begins with Open, which starts a new engine on
 * the same data folder. Calling it twice in one test therefore acts as a restart and shows what
 * was really saved.
 */
#include "content/controls_panel_builder.h"
#include "content/menu_panels_builder.h"
#include "content/settings_panel_builder.h"
#include "core/graphics/signal_palette.h"
#include "core/input/action_input.h"
#include "core/input/input_state.h"
#include "core/storage/durable_file.h"
#include "core/storage/player_prefs.h"
#include "frontend/controls_screen.h"
#include "platform/notifications/local_notification_service.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"
#include "tests/support/keyboard_probe.h"

#include <cstdio>
#include <string>

namespace game::testing {
namespace {

using C = ControlsPanelBuilder;
using engine::InputAction;
using engine::KeyCode;

// The builder names its buttons by the action's number, so the enum values are needed as plain
// ints.
constexpr int kAccelerate = static_cast<int>(InputAction::Accelerate);
constexpr int kPause = static_cast<int>(InputAction::Pause);

// The controls screen of the shipped main menu, over a player's settings file in the data
// folder, pressed by name and answered with keys through the frame's input.
class ControlsScreenThreads : public GameScenesTest {
protected:
    // The settings are read before Launch because Launch copies them into the new engine's
    // options. The preferences are stored after it, and the menu is then loaded again so that it
    // opens with the privacy and reminders questions already answered; otherwise they could stand
    // in the way of the settings button.
    void Open() {
        settings = engine::Settings::LoadWithOverrides(std::filesystem::path(ST_ASSETS_DIR) / "config" / "settings.json",
                                                      {PlayerFile()});
        Launch("MainMenu");
        engine::PlayerPrefs::SetInt(PreferenceKeys::kPrivacyPolicy, 1);
        engine::PlayerPrefs::SetInt(platform::LocalNotificationService::kRemindersAnswerKey, 2);
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
        ASSERT_TRUE(Press(MenuPanelsBuilder::kSettingsButton));
        ASSERT_TRUE(Press(C::kOpenButton));
        Frames(1);
    }
    std::filesystem::path PlayerFile() const { return dataDir / "settings.json"; }
    // A missing file parses as JSON null, and the last argument makes malformed text give a
    // discarded value instead of throwing.
    nlohmann::json Written() const {
        return nlohmann::json::parse(engine::DurableFile::Read(PlayerFile()).value_or("null"), nullptr, false);
    }
    // Before a :: only namespaces and types are looked up, so the fixture's member called engine
    // does not hide the namespace of that name.
    void Tap(KeyCode key) { engine::testing::TapKey(*engine, key); }
    // Builds the expected prompt from the screen's own format string, so a change of wording there
    // needs no change here.
    static std::string Waiting(const char* action) {
        char line[160];
        std::snprintf(line, sizeof line, ControlsScreen::kWaitingForKey, action);
        return line;
    }
    static const engine::InputBindings& Bound() { return engine::ActionInput::Current().bindings(); }
};

TEST_F(ControlsScreenThreads, AKeyInUseIsRefusedWithWhatUsesItAndAFreeOneIsBoundAndSaved) {
    Open();
    EXPECT_EQ(LabelOf(C::KeyButton(kAccelerate, 0)), "W");
    EXPECT_EQ(LabelOf(C::KeyButton(kAccelerate, 1)), "UP");
    ASSERT_TRUE(Press(C::KeyButton(kAccelerate, 0)));
    EXPECT_EQ(LabelOf(C::kMessage), Waiting("ACCELERATE"));
    EXPECT_EQ(LabelOf(C::KeyButton(kAccelerate, 0)), "...");
    Tap(KeyCode::Space);
    EXPECT_EQ(LabelOf(C::kMessage), "SPACE is already used for CHANGE GEAR");
    EXPECT_EQ(LabelOf(C::KeyButton(kAccelerate, 0)), "W");
    // A refusal must leave the whole set of bindings alone, not just the slot that was asked
    // about, hence the comparison with all the defaults.
    EXPECT_EQ(Bound(), engine::InputBindings::Defaults());
    EXPECT_FALSE(std::filesystem::exists(PlayerFile())) << "nothing was changed, nothing written";

    ASSERT_TRUE(Press(C::KeyButton(kAccelerate, 0)));
    Tap(KeyCode::I);
    EXPECT_EQ(LabelOf(C::kMessage), "ACCELERATE: I");
    EXPECT_EQ(LabelOf(C::KeyButton(kAccelerate, 0)), "I");
    EXPECT_EQ(Bound().Of(InputAction::Accelerate).keys[0], KeyCode::I);
    // Both slots are saved, the untouched one too, and under the key's name: the file says UpArrow
    // where the button says UP.
    EXPECT_EQ(Written()["controls"]["bindings"]["accelerate"]["keys"], nlohmann::json({"I", "UpArrow"}));

    // Escape while waiting keeps the key, and goes no further: the screen stays open.
    ASSERT_TRUE(Press(C::KeyButton(kAccelerate, 1)));
    Tap(KeyCode::Escape);
    EXPECT_EQ(LabelOf(C::kMessage), "Kept as it was");
    EXPECT_EQ(LabelOf(C::KeyButton(kAccelerate, 1)), "UP");
    EXPECT_TRUE(Shown(C::kBackButton));
    // Backspace empties the slot.
    ASSERT_TRUE(Press(C::KeyButton(kAccelerate, 1)));
    Tap(KeyCode::Backspace);
    EXPECT_EQ(LabelOf(C::KeyButton(kAccelerate, 1)), "-");
    EXPECT_EQ(Bound().Of(InputAction::Accelerate).keys[1], KeyCode::None);
}

// A pad control is taken when it is pressed after the button: one held from before counts
// only once let go and pressed again; one in use is refused like a key.
TEST_F(ControlsScreenThreads, APadControlIsBoundByPressingItAndOneInUseIsRefused) {
    Open();
    const int doors = static_cast<int>(InputAction::Doors), camera = static_cast<int>(InputAction::Camera);
    auto& input = engine::InputState::Current();
    input.SetGamepadConnected(true);
    input.SetGamepadTrigger(engine::GamepadTrigger::Left, 1);  // held before the button is pressed
    Frames(1);
    ASSERT_TRUE(Press(C::PadButton(doors)));
    EXPECT_EQ(LabelOf(C::PadButton(doors)), "...");
    // Several frames pass with the trigger still down, so a late reading of it would show up as
    // well.
    Frames(3);
    EXPECT_EQ(LabelOf(C::PadButton(doors)), "...") << "the trigger held from before is no answer";
    input.PressGamepadButton(engine::GamepadButton::South);
    Frames(1);
    EXPECT_EQ(LabelOf(C::PadButton(doors)), "A");
    EXPECT_EQ(Bound().Of(InputAction::Doors).pad, engine::PadControl::South);
    EXPECT_EQ(Written()["controls"]["bindings"]["doors"]["pad"], "South");
    // South has to be let go, and a frame has to see that, before the next button is pressed.
    // Still held, it would count as a control from before and the camera's prompt would go on
    // waiting instead of refusing it.
    input.ReleaseGamepadButton(engine::GamepadButton::South);
    Frames(1);

    ASSERT_TRUE(Press(C::PadButton(camera)));
    input.PressGamepadButton(engine::GamepadButton::South);
    Frames(1);
    EXPECT_EQ(LabelOf(C::kMessage), "A is already used for DOORS");
    EXPECT_EQ(LabelOf(C::PadButton(camera)), "RB");
}

TEST_F(ControlsScreenThreads, TogglesColoursAndKeysComeBackAtTheNextStartUntilReset) {
    Open();
    // One change of each kind is made here (a toggle, a palette and a key), so the restart below
    // covers all three.
    ASSERT_TRUE(Press(C::ToggleButton(kAccelerate)));
    EXPECT_EQ(LabelOf(C::ToggleButton(kAccelerate)), "TOGGLE");
    ASSERT_TRUE(Press(C::PaletteButton(static_cast<int>(engine::SignalPaletteKind::Tritanopia))));
    EXPECT_TRUE(Shown("PaletteTritanopia/Selected"));
    EXPECT_FALSE(Shown("PaletteNormal/Selected"));
    ASSERT_TRUE(Press(C::KeyButton(kPause, 0)));
    Tap(KeyCode::P);
    EXPECT_EQ(Written()["controls"]["palette"], "tritanopia");

    // Launch destroys the running engine first, so the bindings and palette checked from here on
    // come from the file and not from memory.
    Open();  // the next start reads the player's file
    EXPECT_TRUE(Bound().Of(InputAction::Accelerate).toggle);
    EXPECT_EQ(Bound().Of(InputAction::Pause).keys[0], KeyCode::P);
    EXPECT_EQ(engine::SignalPalette::Current().kind(), engine::SignalPaletteKind::Tritanopia);
    EXPECT_EQ(LabelOf(C::ToggleButton(kAccelerate)), "TOGGLE");
    EXPECT_TRUE(Shown("PaletteTritanopia/Selected"));
    // The pause key is the way back now: Escape does nothing here, P closes the screen.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown(C::kBackButton));
    Tap(KeyCode::P);
    EXPECT_FALSE(Shown(C::kBackButton));

    // Closing the controls screen led back to the settings panel, so its open button can be
    // pressed again without going through the menu.
    ASSERT_TRUE(Press(C::kOpenButton));
    ASSERT_TRUE(Press(C::kResetButton));
    EXPECT_EQ(Bound(), engine::InputBindings::Defaults());
    EXPECT_EQ(LabelOf(C::ToggleButton(kAccelerate)), "HOLD");
    EXPECT_EQ(LabelOf(C::KeyButton(kPause, 0)), "ESCAPE");
    // The saved bindings are parsed before they are compared, so the check is on what they mean
    // and not on how the JSON spells them.
    EXPECT_EQ(engine::InputBindings::FromJson(Written()["controls"]["bindings"]), engine::InputBindings::Defaults());
    EXPECT_EQ(Written()["controls"]["palette"], "tritanopia") << "the colours are a choice of their own";
}

}  // namespace
}  // namespace game::testing
