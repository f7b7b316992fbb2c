/*
 * Checks how a canvas turns the screen size into a scale factor, and how anchors, pivot, position
 * and size delta become rectangles in screen pixels. The fixture puts one Canvas on a fresh
 * engine, and elements are hung below it with their layout fields written directly. The tests then
 * change the screen size or a local scale and read the result at once, with no frame run in
 * between, so it has to come from the current state. The screen starts at 1280x720, where the
 * scale is 1.
 */
#include "core/ui/canvas.h"
#include "core/ui/rect_transform.h"
#include "core/system/screen.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class RectTransformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvasObject_ = Make("canvas");
        canvas_ = canvasObject_->AddComponent<Canvas>();
    }
    // Anchors are fractions of the parent's rectangle, measured from its bottom-left corner with y
    // upwards. sizeDelta is added to the span between the anchors, so with equal anchors it is the
    // size itself.
    RectTransform* Element(Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                           Vector2 sizeDelta) {
        auto* rect = Make("element", parent)->AddComponent<RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->anchoredPosition = position;
        rect->sizeDelta = sizeDelta;
        return rect;
    }
    void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
        EXPECT_NEAR(actual.width, expected.width, 1e-3);
        EXPECT_NEAR(actual.height, expected.height, 1e-3);
    }

    GameObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
};

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenBlendingWidthAndHeight) {
    struct Case {
        int width, height;
        float match, scale;
    } cases[] = {
        {1280, 720, 0.5f, 1.0f},     {2560, 1440, 0.5f, 2.0f}, {640, 360, 0.5f, 0.5f},
        {2560, 720, 0.5f, 1.41421f},  // twice as wide: halfway in log space
        {2560, 720, 0.0f, 2.0f},      {2560, 720, 1.0f, 1.0f},
    };
    canvas_->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    for (const Case& c : cases) {
        ASSERT_TRUE(Screen::SetResolution(c.width, c.height, false));
        // At 2560x720 the width ratio is 2 and the height ratio 1: match 0.5 gives 2^0.5 =
        // 1.41421, where a plain average would give 1.5.
        canvas_->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4) << c.width << "x" << c.height << " match " << c.match;
    }
    // The default keeps the whole 1280x720 on screen: the smaller ratio.
    canvas_->scaleMode = CanvasScaleMode::Expand;
    // 2560x1080 has ratios 2 and 1.5, so 1.5 wins; 1024x768 has 0.8 and 1.067, so 0.8 wins. The
    // match column is not applied in this loop.
    for (const Case& c : {Case{2560, 1080, 0, 1.5f}, Case{1024, 768, 0, 0.8f}, Case{1280, 800, 0, 1.0f}}) {
        ASSERT_TRUE(Screen::SetResolution(c.width, c.height, false));
        EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4) << c.width << "x" << c.height;
    }
    canvas_->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas_->constantScaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 1.5f);
}

TEST_F(RectTransformTest, AnchorsPivotsAndPositionsGiveScreenRectsAtTwoScreenSizes) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect at720p;  // 1280x720, scale 1; at 1440p everything doubles
    } cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0, 0}, {100, 40}, {615, 320, 100, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"stretched sideways", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 360, 1280, 80}},
    };
    for (int scale = 1; scale <= 2; ++scale) {
        ASSERT_TRUE(Screen::SetResolution(1280 * scale, 720 * scale, false));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
            // For "pivot off centre" the anchor point is (640, 360) and the pivot lies 25 right of
            // the left edge and 40 above the bottom one, hence (615, 320). For "stretched with
            // margins" the size is 1280 - 20 by 720 - 40, centred on the screen.
            auto* rect = Element(canvasObject_->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            float s = static_cast<float>(scale);
            ExpectRect(rect->GetWorldRect(), {c.at720p.x * s, c.at720p.y * s, c.at720p.width * s, c.at720p.height * s});
        }
    }
}

TEST_F(RectTransformTest, NestedElementsLayOutInsideTheirParentsAndScaleAboutThePivot) {
    auto* panel = Element(canvasObject_->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
    auto* inset = Element(panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    auto* badge = Element(inset->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    ExpectRect(panel->GetWorldRect(), {100, 100, 400, 300});
    ExpectRect(inset->GetWorldRect(), {110, 110, 380, 280});
    ExpectRect(badge->GetWorldRect(), {440, 340, 50, 50});

    // A pop animation scales the inset about its centre, and its children with it.
    inset->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // The inset's centre is (300, 250); half of 380x280 around it starts at (205, 180). The badge
    // hangs from the new top-right corner (395, 320) at half size, so it starts at (370, 295).
    ExpectRect(inset->GetWorldRect(), {205, 180, 190, 140});
    ExpectRect(badge->GetWorldRect(), {370, 295, 25, 25});

    ASSERT_TRUE(Screen::SetResolution(2560, 1440, true));
    inset->transform()->SetLocalScale({1, 1, 1});
    ExpectRect(badge->GetWorldRect(), {880, 680, 100, 100});
    EXPECT_EQ(badge->rootCanvas(), canvas_);
    EXPECT_FLOAT_EQ(badge->worldScale().x, 2.0f);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenWhateverItsOwnLayout) {
    auto* root = canvasObject_->GetComponent<RectTransform>();
    ASSERT_NE(root, nullptr);  // added by the canvas
    // An offset that would move an ordinary element must leave the root canvas at the origin.
    root->anchoredPosition = {300, 300};
    ExpectRect(root->GetWorldRect(), {0, 0, 1280, 720});
    // A zero width is refused, and the earlier resolution stays in force.
    EXPECT_FALSE(Screen::SetResolution(0, 720, false));
    EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
}  // namespace engine
