/*
 * Exercises small screen helpers and timed widgets by running real frames and looking at the
 * objects they act on. Widget fields are set after AddComponent and before the next frame, so that
 * the first update already sees them. Time is counted in frames at 60 per second, which makes the
 * moments around a deadline exact. The layout cases compare sizes and scales after a known number
 * of frames.
 */
#include "core/graphics/animator.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/system/screen.h"
#include "core/flow/time.h"
#include "device/app_controller_zentra.h"
#include "widgets/height_and_width_matcher.h"
#include "widgets/rotating_ui.h"
#include "widgets/setting_ui_scale.h"
#include "widgets/wait_and_animate.h"
#include "widgets/wait_and_disable_2d.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class TouchLayoutTest : public engine::testing::EngineTest {
protected:
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number is
    // not cut down: 4.9 seconds is 294 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(TouchLayoutTest, DesignSizesScaleToTheScreenAndBack) {
    engine::Screen::SetResolution(1920, 1080, false);
    // The design size is 1280x720, so 1920x1080 is a factor of 1.5: 640 becomes 960, and getRWidth
    // divides it back.
    EXPECT_FLOAT_EQ(AppController_Zentra::getMWidth(640), 960);
    EXPECT_FLOAT_EQ(AppController_Zentra::getMHeight(360), 540);
    EXPECT_FLOAT_EQ(AppController_Zentra::getRWidth(960), 640);
    EXPECT_FLOAT_EQ(AppController_Zentra::getRHeight(540), 360);
}

TEST_F(TouchLayoutTest, WaitAndDisableHidesAfterFiveSecondsOfGameTimeEachTimeItIsShown) {
    auto* object = Make("Hint");
    object->AddComponent<WaitAndDisable2D>();
    Seconds(4.9);
    EXPECT_TRUE(object->activeSelf());
    engine::Time::SetTimeScale(0);
    Seconds(3);  // a frozen game does not count
    EXPECT_TRUE(object->activeSelf());
    engine::Time::SetTimeScale(1);
    // Counted time is now 4.9 + 0.2 = 5.1 seconds; the 3 frozen seconds add nothing.
    Seconds(0.2);
    EXPECT_FALSE(object->activeSelf());
    object->SetActive(true);
    Seconds(4.9);
    EXPECT_TRUE(object->activeSelf()) << "the wait starts again at each showing";
    Seconds(0.2);
    EXPECT_FALSE(object->activeSelf());

    auto* other = Make("Toast");
    // Hidden while it is set up, so that dontDestroy is already false when the object is first
    // shown and its wait begins.
    other->SetActive(false);
    other->AddComponent<WaitAndDisable2D>()->dontDestroy = false;
    other->SetActive(true);
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> ref = other;
    Seconds(5.1);
    EXPECT_FALSE(ref) << "destroyed, not hidden";
}

TEST_F(TouchLayoutTest, HeightAndWidthMatcherMakesTheImageAsWideAsItsParentIsHighOnce) {
    auto* canvas = Make("Canvas")->AddComponent<engine::Canvas>();
    auto* parent = Make("Bar", canvas->transform());
    auto* parentRect = engine::RectTransform::Ensure(parent);
    parentRect->sizeDelta = {800, 300};
    auto* icon = Make("Icon", parent->transform());
    icon->AddComponent<engine::Image>();
    engine::RectTransform::Ensure(icon)->sizeDelta = {50, 80};
    auto* matcher = icon->AddComponent<HeightAndWidthMatcher>();
    Frames(1);
    EXPECT_TRUE(matcher->isSetted);
    EXPECT_TRUE(matcher->image()->preserveAspect);
    // The width takes the parent's height of 300, while the icon's own height of 80 stays.
    EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(icon)->sizeDelta.x, 300);
    EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(icon)->sizeDelta.y, 80);
    parentRect->sizeDelta = {800, 500};
    Frames(2);
    EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(icon)->sizeDelta.x, 300) << "done once";
}

TEST_F(TouchLayoutTest, WaitAndAnimateSkipsAnInactiveAnimatorAndKeepsItsSchedule) {
    auto* figure = Make("Figure");
    auto* animator = figure->AddComponent<engine::Animator>();
    auto* timer = Make("Timer")->AddComponent<WaitAndAnimate>();
    timer->_animator = animator;
    timer->waitTime = 1;
    timer->repeateTime = 2;
    figure->SetActive(false);
    // The first trigger, at 1 second, finds the figure inactive and is skipped. The next is due at
    // 1 + 2 = 3 seconds, and the second wait below runs to 3.1.
    Seconds(1.1);
    EXPECT_FALSE(animator->GetBool("Animate"));
    figure->SetActive(true);
    Seconds(2);
    EXPECT_TRUE(animator->GetBool("Animate")) << "at 3 s, on the schedule set at the start";
}

TEST_F(TouchLayoutTest, RotatingUITurnsByItsStepEveryFrame) {
    auto* spinner = Make("Spinner")->AddComponent<RotatingUI>();
    // Degrees per frame, not per second: 10 frames of 3 make 30, where a rate per second would
    // give only 0.5.
    spinner->rotationSpeed = 3;
    Frames(10);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 30, 1e-3);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The fixture from above is visible here because reopening an unnamed namespace in the same source
// file continues the same one.
TEST_F(TouchLayoutTest, ACornerMarkerGrowsItsObjectUntilItReachesTheReference) {
    struct Case {
        SettingUIScale::ScaleType type;
        engine::Vector3 marker;
        float expectedScale;  // after one frame from 1
    };
    const Case cases[] = {
        {SettingUIScale::ScaleType::BottomLeft, {2, 2, 0}, 1.01f},    // right of and above: grow
        {SettingUIScale::ScaleType::BottomLeft, {-2, 2, 0}, 0.99f},   // any other quadrant: shrink
        {SettingUIScale::ScaleType::BottomLeft, {0, 2, 0}, 1.0f},     // level with it: leave
        {SettingUIScale::ScaleType::TopRight, {-2, -2, 0}, 1.01f},
        {SettingUIScale::ScaleType::TopRight, {2, -2, 0}, 0.99f},
    };
    for (const Case& c : cases) {
        auto* object = Make("Panel");
        auto* reference = Make("Reference");
        auto* scaler = Make("Marker")->AddComponent<SettingUIScale>();
        scaler->transform()->SetPosition(c.marker);
        scaler->objectToScale = object;
        // The reference stays at the origin, so the marker's position is also its offset. TopRight
        // mirrors BottomLeft: it grows while the marker is left of and below the reference. One
        // frame changes the scale by 0.01.
        scaler->referenceObjectTransform = reference->transform();
        scaler->scaleType = c.type;
        Frames(1);
        EXPECT_NEAR(object->transform()->localScale().x, c.expectedScale, 1e-5);
        engine::Object::Destroy(scaler->gameObject());
        // Lets the destruction take effect before the next case builds its own marker.
        Frames(1);
    }
    auto* object = Make("Panel");
    auto* scaler = Make("Marker")->AddComponent<SettingUIScale1>();
    scaler->transform()->SetPosition({1, 1, 0});
    scaler->objectToScale = object;
    scaler->referenceObjectTransform = Make("Reference")->transform();
    scaler->scaleVector = {0.1f, 0.2f, 0};
    Frames(2);
    // scaleVector is added once a frame and per axis: x is 1 + 2 * 0.1, y is 1 + 2 * 0.2, and z
    // keeps its 1 because its step is 0.
    EXPECT_NEAR(object->transform()->localScale().x, 1.2f, 1e-5);
    EXPECT_NEAR(object->transform()->localScale().y, 1.4f, 1e-5);
    EXPECT_NEAR(object->transform()->localScale().z, 1.0f, 1e-5);
}

}  // namespace
}  // namespace game
