#include "core/ui/keyboard_focus.h"

#include "core/ui/button.h"
#include "core/ui/selectable.h"
#include "tests/support/keyboard_probe.h"
#include "tests/support/ui_fixture.h"

#include <map>
#include <string>

namespace engine {
namespace {

// Stands for an on-screen pedal: a control the direction keys drive.
class Pedal : public Selectable {
public:
    bool DrivenByDirectionKeys() const override { return true; }
};

class KeyboardFocusTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine().GetOrAddSystem<KeyboardFocus>();
    }
    void Tap(KeyCode key) { testing::TapKey(engine(), key); }
    static std::string Focused() { return testing::FocusedButtonName(); }
    // Three rows of three: "r0c0" top left ... "r2c2" bottom right, made bottom row first so
    // the reading order is not the order of the hierarchy.
    void Grid(Canvas* canvas) {
        for (int row = 2; row >= 0; --row)
            for (int column = 0; column < 3; ++column) {
                const std::string name = "r" + std::to_string(row) + "c" + std::to_string(column);
                grid[name] = MakeButton(name.c_str(), canvas, {100.0f + 250.0f * column, 500.0f - 120.0f * row, 200, 80});
            }
    }

    std::map<std::string, Button*> grid;
};

TEST_F(KeyboardFocusTest, ReturnPressesTheOnlyButtonOnScreen) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("start", canvas);
    Button* hidden = MakeButton("hidden", canvas, {600, 100, 200, 80});
    hidden->gameObject()->SetActive(false);
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"start", 1}}));
}

TEST_F(KeyboardFocusTest, ReturnPressesTheFocusedButtonAndNothingUnderALoadingScreen) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("no", canvas, {600, 100, 200, 80});
    MakeButton("yes", canvas);
    EXPECT_EQ(Focused(), "yes") << "the first in reading order, left of its row";
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"yes", 1}}));

    Canvas* loading = MakeCanvas("loading", 5);
    Element("screen", loading, {0, 0, 1280, 720});  // a loading screen over everything
    EXPECT_EQ(Focused(), "nothing");
    Tap(KeyCode::Return);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"yes", 1}})) << "the buttons lie under the loading screen";
}

TEST_F(KeyboardFocusTest, DirectionKeysMoveToTheNearestReachableButtonThatWay) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Grid(canvas);
    grid["r1c1"]->interactable = false;                       // a locked level
    Element("popup", canvas, {50, 240, 300, 120});  // lies over r2c0
    struct Step {
        KeyCode key;
        const char* focus;
    } steps[] = {
        {KeyCode::RightArrow, "r0c1"}, {KeyCode::D, "r0c2"},
        {KeyCode::RightArrow, "r0c2"},  // nothing further right: it stays
        {KeyCode::DownArrow, "r1c2"},
        {KeyCode::LeftArrow, "r1c0"},  // past the locked one
        {KeyCode::S, "r2c1"},          // the covered one below is out of reach
        {KeyCode::W, "r0c1"},          // straight up, past the locked one again
        {KeyCode::A, "r0c0"},
    };
    EXPECT_EQ(Focused(), "r0c0");
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(Focused(), step.focus) << "after key " << static_cast<int>(step.key);
    }
    EXPECT_TRUE(clicks.empty()) << "moving the focus presses nothing";
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"r0c1", 1}}));
}

TEST_F(KeyboardFocusTest, TheFocusStaysOnItsButtonUntilItLeavesTheScreen) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Grid(canvas);
    Tap(KeyCode::DownArrow);
    MakeButton("above", canvas, {100, 640, 200, 60});  // now first in reading order
    EXPECT_EQ(Focused(), "r1c0");
    grid["r1c0"]->gameObject()->SetActive(false);
    EXPECT_EQ(Focused(), "above");
}

TEST_F(KeyboardFocusTest, WhileAPedalShowsTheDirectionKeysDriveAndEscapePressesTheCancelButton) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("reset", canvas, {300, 600, 100, 80});
    MakeButton("pause", canvas, {20, 600, 80, 80})->isCancel = true;
    Element("race", canvas, {1100, 40, 140, 200})->AddComponent<Pedal>();
    EXPECT_EQ(Focused(), "nothing");
    for (KeyCode key : {KeyCode::UpArrow, KeyCode::W, KeyCode::LeftArrow, KeyCode::Return}) Tap(key);
    EXPECT_TRUE(clicks.empty()) << "Return does nothing while driving";
    Tap(KeyCode::Escape);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"pause", 1}}));

    // A pause panel over the pedal: its buttons take the focus.
    Canvas* paused = MakeCanvas("paused", 5);
    Element("panel", paused, {0, 0, 1280, 720});
    Button* resume = MakeButton("resume", paused, {500, 400, 300, 80});
    resume->isCancel = true;
    MakeButton("home", paused, {500, 200, 300, 80});
    EXPECT_EQ(Focused(), "resume");
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "home");
    Tap(KeyCode::Escape);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"pause", 1}, {"resume", 1}})) << "Escape presses the cancel button, not the focused one";
}

TEST_F(KeyboardFocusTest, AQuestionOpensOnItsSafeAnswerWhereverItLies) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("yes", canvas, {300, 200, 200, 80});
    MakeButton("no", canvas, {700, 200, 200, 80})->startsFocused = true;
    EXPECT_EQ(Focused(), "no") << "not the first in reading order";
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "yes") << "the player can still move to the other answer";
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"yes", 1}}));
}

// An ad's picture is a button for the pointer alone: over a whole screen of it the focus
// is on the close button, and no key ever reaches the picture.
TEST_F(KeyboardFocusTest, APointerOnlyButtonNeverTakesTheFocus) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("picture", canvas, {0, 0, 1280, 640})->pointerOnly = true;
    MakeButton("close", canvas, {1100, 650, 160, 60})->isCancel = true;
    EXPECT_EQ(Focused(), "close");
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::RightArrow})
        Tap(key);
    EXPECT_EQ(Focused(), "close");
    Tap(KeyCode::Return);
    Tap(KeyCode::Escape);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"close", 2}}));
}

// A screen whose main action pops in after it opens: the focus moves to it from the first
// button in reading order, but not once the player has moved the focus.
TEST_F(KeyboardFocusTest, AMainActionComingIntoReachTakesTheFocusUnlessThePlayerMovedIt) {
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "left alone");
        Canvas* canvas = MakeCanvas(moved ? "second" : "first", moved ? 1 : 0);
        MakeButton(moved ? "back2" : "back", canvas, {20, 600, 160, 70});
        MakeButton(moved ? "other2" : "other", canvas, {20, 300, 160, 70});
        Button* level = MakeButton(moved ? "level2" : "level", canvas, {400, 300, 200, 80});
        level->startsFocused = true;
        level->gameObject()->SetActive(false);
        EXPECT_EQ(Focused(), moved ? "back2" : "back");
        if (moved) Tap(KeyCode::DownArrow);
        level->gameObject()->SetActive(true);
        EXPECT_EQ(Focused(), moved ? "other2" : "level");
        canvas->gameObject()->SetActive(false);
    }
}

TEST_F(KeyboardFocusTest, WhileDrivingReturnPressesTheButtonMeantForTheStopAndTheArrowsStillDrive) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("reset", canvas, {300, 600, 100, 80});
    Element("race", canvas, {1100, 40, 140, 200})->AddComponent<Pedal>();
    Button* door = MakeButton("door", canvas, {1020, 400, 220, 90});
    door->takesReturnWhileDriving = true;
    EXPECT_EQ(Focused(), "door");
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "door") << "the arrows drive: they do not move the focus";
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"door", 1}}));
    door->gameObject()->SetActive(false);
    EXPECT_EQ(Focused(), "nothing");
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"door", 1}})) << "without the door Return does nothing again";
}

TEST_F(KeyboardFocusTest, EscapeDoesNothingWithoutACancelButtonInReach) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("play", canvas);
    MakeButton("back", canvas, {20, 600, 160, 70})->isCancel = true;
    Element("dialog", MakeCanvas("dialog", 5), {0, 400, 400, 320});  // lies over back
    Tap(KeyCode::Escape);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace engine
