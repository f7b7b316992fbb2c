/*
 * Checks the rules for changing key and gamepad bindings, and their trip through JSON. Each test
 * starts from the defaults, since the expected conflicts depend on what those already use. SetKey
 * and SetPad answer with nothing on success or with a sentence naming the action in the way, while
 * SetToggle answers true or false. FromJson must keep the same rules, but reports its problems as
 * lines of text and still returns usable bindings.
 */
#include "core/input/input_bindings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// One attempt to put a key in a slot of an action, with the refusal it must meet; no refusal means
// the key must be taken.
struct KeyCase {
    InputAction action;
    size_t slot;
    KeyCode key;
    std::optional<std::string> refusal;
};

TEST(InputBindings, AKeyDoesOneThingAndAConflictSaysWhatUsesIt) {
    const KeyCase cases[] = {
        {InputAction::Accelerate, 0, KeyCode::Space, "SPACE is already used for CHANGE GEAR"},
        {InputAction::Camera, 0, KeyCode::DownArrow, "DOWN is already used for BRAKE / REVERSE"},
        {InputAction::Accelerate, 0, KeyCode::UpArrow, "UP is already used for ACCELERATE"},  // its other slot
        {InputAction::Doors, 0, KeyCode::Return, "RETURN is already used for PRESS BUTTON"},
        {InputAction::Pause, 1, KeyCode::F11, "F11 is already used for FULL SCREEN"},
        {InputAction::Accelerate, 0, KeyCode::W, std::nullopt},  // its own key
        {InputAction::Accelerate, 0, KeyCode::I, std::nullopt},
        {InputAction::Doors, 1, KeyCode::Alpha1, std::nullopt},
        {InputAction::Camera, 0, KeyCode::None, std::nullopt},  // emptied
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(InputBindings::Caption(c.action)) + " " + InputBindings::KeyCaption(c.key));
        // Fresh defaults for each case, so a key accepted in one row can't cause a conflict in the
        // next.
        InputBindings bindings = InputBindings::Defaults();
        EXPECT_EQ(bindings.SetKey(c.action, c.slot, c.key), c.refusal);
        // The whole set is compared, not just the slot asked for, so a refusal that emptied the
        // other action's key would show too.
        if (c.refusal) EXPECT_EQ(bindings, InputBindings::Defaults()) << "a refused key changes nothing";
        else EXPECT_EQ(bindings.Of(c.action).keys[c.slot], c.key);
    }
}

TEST(InputBindings, APadControlDoesOneThingToo) {
    InputBindings bindings = InputBindings::Defaults();
    EXPECT_EQ(bindings.SetPad(InputAction::Brake, PadControl::RightTrigger), "RT is already used for ACCELERATE");
    EXPECT_EQ(bindings.Of(InputAction::Brake).pad, PadControl::LeftTrigger);
    // East is free in the defaults. Once GameSpeed has it, the same control is refused for Doors
    // below, so these two calls must stay in this order.
    EXPECT_EQ(bindings.SetPad(InputAction::GameSpeed, PadControl::East), std::nullopt);
    EXPECT_EQ(bindings.SetPad(InputAction::Doors, PadControl::East), "B is already used for GAME SPEED");
    // None is no control at all, so it never conflicts and serves to empty a binding.
    EXPECT_EQ(bindings.SetPad(InputAction::Doors, PadControl::None), std::nullopt);
}

TEST(InputBindings, OnlyHeldActionsToggle) {
    InputBindings bindings = InputBindings::Defaults();
    EXPECT_TRUE(bindings.SetToggle(InputAction::Brake, true));
    // ChangeGear acts on a press rather than while held, so the call is refused and the flag stays
    // off.
    EXPECT_FALSE(bindings.SetToggle(InputAction::ChangeGear, true));
    EXPECT_TRUE(bindings.Of(InputAction::Brake).toggle);
    EXPECT_FALSE(bindings.Of(InputAction::ChangeGear).toggle);
}

TEST(InputBindings, WhatIsWrittenReadsBackTheSameSwapsIncluded) {
    InputBindings changed = InputBindings::Defaults();
    // Accelerate and brake swap their letters: each is a conflict until the other has moved.
    ASSERT_EQ(changed.SetKey(InputAction::Accelerate, 0, KeyCode::I), std::nullopt);
    // W is free because Accelerate has just moved to I. This in turn frees S for the next call.
    ASSERT_EQ(changed.SetKey(InputAction::Brake, 0, KeyCode::W), std::nullopt);
    ASSERT_EQ(changed.SetKey(InputAction::Accelerate, 0, KeyCode::S), std::nullopt);
    ASSERT_EQ(changed.SetPad(InputAction::Camera, PadControl::DpadUp), std::nullopt);
    ASSERT_TRUE(changed.SetToggle(InputAction::Accelerate, true));
    std::string problems;
    // The stored result has Accelerate on S and Brake on W. Checked one entry at a time against
    // the defaults, S would clash with Brake's old key, so reading must judge the set as a whole.
    EXPECT_EQ(InputBindings::FromJson(changed.ToJson(), &problems), changed);
    EXPECT_EQ(problems, "");
    // An action that isn't mentioned keeps its default binding.
    EXPECT_EQ(InputBindings::FromJson(nlohmann::json::object()), InputBindings::Defaults());
}

TEST(InputBindings, AnUnreadableOrConflictingEntryIsReportedAndGoesNoFurther) {
    // Each entry breaks a different rule except steerLeft, which is valid and must come through
    // despite its neighbours.
    const auto stored = nlohmann::json::parse(R"({
        "accelerate": {"keys": ["NoSuchKey"]},
        "brake": {"keys": ["Space"], "pad": "Wheel"},
        "camera": "C",
        "doors": {"toggle": true},
        "steerLeft": {"keys": ["J"], "toggle": true}
    })");
    std::string problems;
    const InputBindings read = InputBindings::FromJson(stored, &problems);
    // The brake.keys conflict comes last, after the complaints about camera and doors: conflicts
    // are looked for once the entries have been read.
    EXPECT_EQ(problems,
              "accelerate.keys: not a list of at most 2 key names\n"
              "brake.pad: not a gamepad control\n"
              "camera: not an object\n"
              "doors.toggle: true or false, for a held action only\n"
              "brake.keys: SPACE is already used for CHANGE GEAR\n");
    // A key list with an unknown name is dropped as a whole and the defaults stay.
    EXPECT_EQ(read.Of(InputAction::Accelerate).keys, InputBindings::Defaults().Of(InputAction::Accelerate).keys);
    EXPECT_EQ(read.Of(InputAction::Brake).keys[0], KeyCode::None) << "the conflicting key is left out";
    // The bad pad name costs only the pad entry its effect, so the default trigger remains.
    EXPECT_EQ(read.Of(InputAction::Brake).pad, PadControl::LeftTrigger);
    EXPECT_EQ(read.Of(InputAction::SteerLeft).keys[0], KeyCode::J);
    EXPECT_TRUE(read.Of(InputAction::SteerLeft).toggle);
    std::string notAnObject;
    EXPECT_EQ(InputBindings::FromJson(nlohmann::json::array(), &notAnObject), InputBindings::Defaults());
    EXPECT_EQ(notAnObject, "the bindings are not an object\n");
}

}  // namespace
}  // namespace engine
