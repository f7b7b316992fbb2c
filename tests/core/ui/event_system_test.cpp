/*
 * Tests how pointer input finds its way to buttons, sliders and toggles. Some tests hand positions
 * straight to the EventSystem; others feed touches and mouse buttons to InputState and run frames
 * so that the system picks them up. Either way the topmost raycast target under the point decides:
 * its control gets the press, or the press stops there. Buttons made by the fixture count their
 * clicks by name in the shared clicks map, where the tests read who was reached.
 */
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/ui/rect_transform.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/toggle.h"
#include "core/ui/ui_queries.h"
#include "tests/support/ui_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

class EventSystemTest : public testing::UiTest {
protected:
    EventSystem& events() { return EventSystem::Current(); }

    // Lies inside the rect that MakeButton uses when none is given, so buttons made without a rect
    // all overlap here.
    const Vector2 centre{200, 140};
};

TEST_F(EventSystemTest, LaterSiblingLiesOnTopAndGetsTheClick) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Button* back = MakeButton("back", canvas);
    Button* front = MakeButton("front", canvas);
    EXPECT_EQ(events().Press(centre), front);
    // Comparing the whole map also shows that back got nothing. It has to come before
    // clicks["back"] is read, because operator[] adds a zero entry.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"front", 1}}));

    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(events().Press(centre), back);
    EXPECT_EQ(clicks["back"], 1);

    // A child lies on top of its parent; a press off every rect reaches nothing.
    Button* child = MakeButton("child", back, {0, 0, 50, 50});
    // The child's rect is relative to its parent, so this point falls within its 50 by 50.
    EXPECT_EQ(events().Press({110, 110}), child);
    EXPECT_EQ(events().Press({1000, 600}), nullptr);
    EXPECT_EQ(clicks["child"], 1);
    EXPECT_EQ(clicks["back"], 1);
}

TEST_F(EventSystemTest, WhatLiesOnTopDecidesWhetherAPressGetsThrough) {
    struct Case {
        const char* what;
        // Changes the element laid over the button, which already carries an Image. That image is
        // what blocks: disabling a Button on it changes nothing, while disabling the Image opens
        // the way.
        void (*cover)(GameObject* top);
        bool reachesBelow;
    } cases[] = {
        {"a non-interactable button blocks", [](GameObject* top) { top->AddComponent<Button>()->interactable = false; }, false},
        {"a panel image blocks", [](GameObject*) {}, false},
        {"an image without raycastTarget lets it through", [](GameObject* top) { top->GetComponent<Image>()->raycastTarget = false; }, true},
        {"an inactive button is skipped", [](GameObject* top) { top->AddComponent<Button>(); top->SetActive(false); }, true},
        {"a disabled image is skipped", [](GameObject* top) { top->GetComponent<Image>()->SetEnabled(false); }, true},
        {"a disabled button's image blocks", [](GameObject* top) { top->AddComponent<Button>()->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* canvas = MakeCanvas("canvas", 0);
        Button* below = MakeButton("below", canvas);
        c.cover(Element("top", canvas, {150, 120, 100, 40}));
        // Every row names its button "below", so the count of the row before must go.
        clicks.clear();
        events().Press(centre);
        EXPECT_EQ(clicks["below"], c.reachesBelow ? 1 : 0);
        EXPECT_EQ(events().HandlerAt(centre) == below, c.reachesBelow);
        // Destroyed at once, since Destroy waits for the end of a frame and no frame runs in this
        // loop; the old canvas would still take presses in the next row.
        Object::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasLiesOnTop) {
    Canvas* hud = MakeCanvas("hud", 5);
    Canvas* menu = MakeCanvas("menu", 0);  // later in the hierarchy, but sorted below
    MakeButton("hudButton", hud);
    MakeButton("menuButton", menu);
    events().Press(centre);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"hudButton", 1}}));

    // The order is read anew for a press: 10 now beats the hud's 5.
    menu->sortingOrder = 10;
    events().Press(centre);
    EXPECT_EQ(clicks["menuButton"], 1);

    menu->SetEnabled(false);
    events().Press(centre);
    EXPECT_EQ(clicks["hudButton"], 2);
}

TEST_F(EventSystemTest, RaycastTargetsComeInTheOrderTheCanvasesDrawThem) {
    Canvas* hud = MakeCanvas("hud", 5);
    Canvas* menu = MakeCanvas("menu", 0);
    GameObject* panel = Element("panel", hud, {0, 0, 300, 200});
    GameObject* nested = Make("nested", panel->transform());
    nested->AddComponent<Canvas>();  // not a root: drawn with the hud, after its parent
    Element("inNested", RectTransform::Ensure(nested), {0, 0, 10, 10});
    GameObject* label = Element("label", panel->transform(), {0, 0, 10, 10});
    Element("menuBack", menu, {0, 0, 10, 10});
    GameObject* going = Element("going", menu, {0, 0, 10, 10});
    Element("noCanvas", RectTransform::Ensure(Make("loose")), {0, 0, 10, 10});
    Object::Destroy(going);  // pending until the frame ends: no longer a target

    auto names = [&] {
        std::vector<std::string> found;
        for (Graphic* graphic : events().RaycastTargets()) found.push_back(graphic->gameObject()->name());
        return found;
    };
    // The list runs from back to front: the menu at 0 before the hud at 5, and within a canvas a
    // parent before its children and siblings in their order. The element without a canvas and the
    // one being destroyed are left out.
    EXPECT_EQ(names(), (std::vector<std::string>{"menuBack", "panel", "inNested", "label"}));

    label->transform()->SetAsFirstSibling();
    menu->sortingOrder = 9;
    // At 9 the menu is drawn after the hud and moves to the end; label now precedes the nested
    // canvas and its content.
    EXPECT_EQ(names(), (std::vector<std::string>{"panel", "label", "inNested", "menuBack"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameButton) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Button* button = MakeButton("button", canvas);
    events().PointerDown(centre);
    EXPECT_TRUE(button->pressed());
    events().PointerMove({900, 600});
    // The press began on the button, but a release elsewhere clicks nothing and still ends the
    // pressed state.
    EXPECT_EQ(events().PointerUp({900, 600}), nullptr);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(clicks["button"], 0);
}

TEST_F(EventSystemTest, SliderDragSetsTheValueWithinItsLimitsAndNotifiesEachChange) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    auto* slider = Element("volume", canvas, {100, 100, 200, 20})->AddComponent<Slider>();
    slider->SetMaxValue(10);
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // The slider spans x 100 to 300 for values 0 to 10, so 150 gives (150 - 100) / 200 * 10 = 2.5
    // and 250 gives 7.5. At 400 the pointer has left the rect, yet the drag goes on and 15 is
    // clamped to 10.
    events().PointerDown({150, 110});
    events().PointerMove({250, 110});
    events().PointerMove({400, 110});  // past the end
    events().PointerMove({420, 90});   // still past it: no change, no event
    events().PointerUp({420, 90});
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);

    slider->SetValueWithoutNotify(3);
    // Clamped to 0 and reported, whereas the silent 3 before it never shows up in changes.
    slider->SetValue(-5);
    slider->SetMinValue(4);  // the value re-clamps to new limits
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f, 0.0f, 4.0f}));

    slider->interactable = false;
    events().Press({300, 110});
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
}

TEST_F(EventSystemTest, PressesFromInputReachButtonsAndToggles) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeButton("button", canvas);
    auto* toggle = Element("sound", canvas, {400, 400, 60, 60})->AddComponent<Toggle>();
    std::vector<bool> toggled;
    toggle->onValueChanged.AddListener([&](bool on) { toggled.push_back(on); });
    events();  // the event system reads input from the first frame on
    InputState& input = InputState::Current();

    input.BeginTouch(0, centre);
    // A frame between touch and release lets the system see them one after the other.
    Frames(1);
    input.EndTouch(0);
    Frames(1);
    EXPECT_EQ(clicks["button"], 1);

    input.SetPointer({430, 430});
    // Pressed and released before a single frame runs: a click that short must still count.
    input.PressMouseButton(0);
    input.ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(toggled, (std::vector<bool>{true}));

    input.BeginTouch(0, centre);
    Frames(1);
    input.CancelTouch(0);
    Frames(1);
    EXPECT_EQ(clicks["button"], 1);  // a cancelled touch does not click
}

// Unlike the test above, this one never calls events(): making a button has to be enough to get
// input handled.
TEST_F(EventSystemTest, AControlAloneIsEnoughForPressesFromInputToReachIt) {
    MakeButton("button", MakeCanvas("canvas", 0));
    InputState& input = InputState::Current();
    input.SetPointer(centre);
    input.PressMouseButton(0);
    Frames(1);
    input.ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(clicks["button"], 1);
}

TEST_F(EventSystemTest, UiQueriesFindButtonsByNameOrLabelAndPressThemLikeAPlayer) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Button* play = MakeButton("PlayButton", canvas);
    auto* label = Make("label", play->transform())->AddComponent<Text>();
    // The search by label looks past the markup, so "Play" finds this text.
    label->text = "<b>Play</b>";
    label->raycastTarget = false;
    Button* shop = MakeButton("ShopButton", canvas, {600, 100, 200, 80});

    EXPECT_EQ(UiQueries::FindButton("ShopButton"), shop);
    EXPECT_EQ(UiQueries::FindButtonByLabel("Play"), play);
    EXPECT_TRUE(UiQueries::CanPress("ShopButton"));
    play->interactable = false;
    EXPECT_FALSE(UiQueries::CanPress("PlayButton"));
    play->interactable = true;
    EXPECT_TRUE(clicks.empty()) << "asking presses nothing";
    EXPECT_TRUE(UiQueries::PressButtonWithLabel("Play"));
    EXPECT_TRUE(UiQueries::PressButton("ShopButton"));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"PlayButton", 1}, {"ShopButton", 1}}));

    LogCapture capture;
    // Covers the whole screen with an image that has no control, so a press on the shop button
    // would stop there. Press refuses and its warning names what is in the way.
    Element("popup", canvas, {0, 0, 1280, 720});
    EXPECT_FALSE(UiQueries::CanPress("ShopButton"));
    EXPECT_FALSE(UiQueries::Press(shop));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'popup' is on top"));
    // An inactive button is not found at all, so this time the result is an error and not the
    // warning about something on top.
    shop->gameObject()->SetActive(false);
    EXPECT_FALSE(UiQueries::CanPress("ShopButton"));
    EXPECT_FALSE(UiQueries::PressButton("ShopButton"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no active button named 'ShopButton'"));
    // Still the one click from before the popup; none of the refused presses got through.
    EXPECT_EQ(clicks["ShopButton"], 1);
}

}  // namespace
}  // namespace engine
