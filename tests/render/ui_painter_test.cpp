#include "core/ui/button.h"
#include "core/graphics/camera.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/ui_palette.h"
#include "core/system/shown_toast.h"
#include "platform/vehicle/hold_button.h"
#include "tests/render/xvfb_fixture.h"

#include <cmath>

namespace render::test {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

class UiPainterTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        canvas_ = Make("canvas")->AddComponent<engine::Canvas>();
        // The cases were laid out for the blend of both ratios on this 4:3 window.
        canvas_->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    }
    // An element of `size` canvas units with its bottom-left corner at `corner` (canvas units from the bottom-left).
    template <class T>
    T* Element(const char* name, Vector2 corner, Vector2 size, engine::Transform* parent = nullptr) {
        auto* object = Make(name, parent ? parent : canvas_->transform());
        auto* element = object->AddComponent<T>();
        auto* layout = engine::RectTransform::Ensure(object);
        layout->SetAnchors({0, 0}, {0, 0});
        layout->pivot = {0, 0};
        layout->anchoredPosition = corner;
        layout->sizeDelta = size;
        return element;
    }
    // The element's rect in top-left screen pixels, as the reader of a screenshot sees it.
    static Rect OnScreen(const engine::Graphic& graphic) {
        Rect r = graphic.worldRect();
        return {r.x, static_cast<float>(kHeight) - r.yMax(), r.width, r.height};
    }
    static int X(const Rect& r, float fraction) { return static_cast<int>(r.x + r.width * fraction); }
    static int Y(const Rect& r, float fraction) { return static_cast<int>(r.y + r.height * fraction); }
    // Pixels inside `r` (top-left screen pixels) that are not black.
    static int Lit(const PixelImage& image, Rect r) {
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                    const uint8_t* p = image.At(x, y);
                    count += p[0] + p[1] + p[2] > 60;
                }
        return count;
    }

    engine::Canvas* canvas_ = nullptr;
    const Color kMagenta{0.9f, 0.1f, 0.8f, 1};
};

TEST_F(UiPainterTest, PanelImageCoversItsRectAndHidesWithItsPanel) {
    // Top-left corner of the 1280x720 reference layout, scaled down to the small window.
    auto* panel = Element<engine::Image>("panel", {40, 420}, {400, 200});
    panel->color = kMagenta;
    Rect r = OnScreen(*panel);
    ASSERT_LT(r.yMax(), kHeight / 2.0f);  // the panel is in the top half of the screen

    PixelImage shown = Frame();
    EXPECT_TRUE(LooksLike(shown, X(r, 0.05f), Y(r, 0.05f), kMagenta, 0.02f));
    EXPECT_TRUE(LooksLike(shown, X(r, 0.95f), Y(r, 0.95f), kMagenta, 0.02f));
    // Two pixels past the right and lower edges leave room for rounding, yet still catch an image
    // drawn too large.
    EXPECT_TRUE(LooksLike(shown, static_cast<int>(r.xMax()) + 2, Y(r, 0.5f), Color::black(), 0.02f));
    EXPECT_TRUE(LooksLike(shown, X(r, 0.5f), static_cast<int>(r.yMax()) + 2, Color::black(), 0.02f));

    panel->gameObject()->SetActive(false);
    // r was read while the panel was showing, so this looks at the spot the panel has left.
    EXPECT_TRUE(LooksLike(Frame(), X(r, 0.5f), Y(r, 0.5f), Color::black(), 0.02f));
}

TEST_F(UiPainterTest, CanvasesDrawInSortingOrder) {
    auto* top = Make("top")->AddComponent<engine::Canvas>();
    top->sortingOrder = 5;
    // This image is made before the red one, so drawing in the order the images were made would
    // cover it. It spans the left 640 of 1280 units, which leaves the right-hand sample point red.
    auto* over = Element<engine::Image>("over", {0, 0}, {640, 720}, top->transform());
    over->color = Color::green();
    canvas_->sortingOrder = 0;  // made first, but drawn below
    Element<engine::Image>("under", {0, 0}, {1280, 720})->color = Color::red();

    PixelImage image = Frame();
    EXPECT_TRUE(LooksLike(image, kWidth / 4, kHeight / 2, Color::green(), 0.02f));
    EXPECT_TRUE(LooksLike(image, kWidth * 3 / 4, kHeight / 2, Color::red(), 0.02f));
}

TEST_F(UiPainterTest, TextLabelDrawsInsideItsRectInItsRunColours) {
    auto* label = Element<engine::Text>("label", {100, 300}, {900, 200});
    label->text = "Level <color=#ff0000>ONE</color> done";
    label->fontSize = 90;
    label->alignment = engine::TextAnchor::MiddleCenter;
    Rect r = OnScreen(*label);

    PixelImage image = Frame();
    int inside = Lit(image, r);
    EXPECT_GT(inside, 200);
    // The strip runs the full width of the window from the top down to a pixel short of the label.
    EXPECT_EQ(Lit(image, {0, 0, static_cast<float>(kWidth), r.y - 1}), 0);  // nothing above the label
    int red = 0, white = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            Color c = ColorAt(image, x, y);
            // Only nearly pure pixels count. The blended edge pixels of the glyphs fit neither
            // test, so each count stands for the solid parts of its own run.
            red += c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
            white += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
        }
    EXPECT_GT(red, 30);
    EXPECT_GT(white, 30);
}

TEST_F(UiPainterTest, PressedButtonLooksDarkerAndDisabledOneFaded) {
    Element<engine::Image>("backdrop", {0, 0}, {1280, 720})->color = Color::blue();
    auto* face = Element<engine::Image>("play", {440, 260}, {400, 200});
    face->color = {0.9f, 0.9f, 0.9f, 1};
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    Rect r = OnScreen(*face);
    int x = X(r, 0.5f), y = Y(r, 0.5f);
    // The pointer state should come from the calls below and not from the real mouse.
    engine::EventSystem::Current().readInput = false;

    Color normal = ColorAt(Frame(), x, y);
    // The pointer calls take the canvas's own bottom-up coordinates, so they get the unflipped
    // rect and not r.
    engine::Rect world = face->worldRect();
    engine::EventSystem::Current().PointerDown(world.center());
    ASSERT_TRUE(button->pressed());
    Color pressed = ColorAt(Frame(), x, y);
    // The press is released before the button is disabled, so that the third picture shows the
    // disabled look alone.
    engine::EventSystem::Current().PointerUp(world.center());
    button->interactable = false;
    Color disabled = ColorAt(Frame(), x, y);

    EXPECT_NEAR(normal.r, 0.9f, 0.02f);
    EXPECT_LT(pressed.r, normal.r - 0.2f);
    // The face is an even grey over blue. Had the press made it see-through, blue would rise above
    // red; a darker face keeps the two equal.
    EXPECT_NEAR(pressed.b, pressed.r, 0.02f);  // darker, not see-through
    EXPECT_GT(disabled.b, disabled.r + 0.2f);  // the blue backdrop shows through
}

// A pedal held by its key or toggled on, with no pointer on it, is drawn pressed too: a
// player who toggled GO sees that it is on.
TEST_F(UiPainterTest, APedalOnWithoutAPointerLooksPressed) {
    Element<engine::Image>("backdrop", {0, 0}, {1280, 720})->color = Color::blue();
    auto* face = Element<engine::Image>("go", {440, 260}, {400, 200});
    face->color = {0.9f, 0.9f, 0.9f, 1};
    auto* pedal = face->gameObject()->AddComponent<platform::HoldButton>();
    engine::EventSystem::Current().readInput = false;
    Rect r = OnScreen(*face);
    const Color off = ColorAt(Frame(), X(r, 0.5f), Y(r, 0.5f));
    pedal->pressing = true;
    const Color on = ColorAt(Frame(), X(r, 0.5f), Y(r, 0.5f));
    EXPECT_NEAR(off.r, 0.9f, 0.02f);
    EXPECT_LT(on.r, off.r - 0.2f);
}

// A plain button is rounded (its corners show the backdrop); a plain panel keeps its
// square corners.
TEST_F(UiPainterTest, ButtonsAreRoundedOnADarkerLipAndPanelsSquare) {
    Element<engine::Image>("backdrop", {0, 0}, {1280, 720})->color = Color::blue();
    auto* face = Element<engine::Image>("play", {440, 260}, {400, 200});
    face->color = {0.9f, 0.6f, 0.1f, 1};
    // The button component is what should round this image: the panel below is the same kind of
    // image without one.
    face->gameObject()->AddComponent<engine::Button>();
    auto* panel = Element<engine::Image>("panel", {40, 40}, {300, 150});
    panel->color = kMagenta;
    const PixelImage shown = Frame();
    const Rect r = OnScreen(*face), p = OnScreen(*panel);
    EXPECT_TRUE(LooksLike(shown, X(r, 0.5f), Y(r, 0.5f), face->color, 0.03f));
    // One pixel in from both edges is inside the rect but outside a rounded corner, so the
    // backdrop has to show there, while the panel's own colour reaches the same spot.
    EXPECT_TRUE(LooksLike(shown, static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1, Color::blue(), 0.03f)) << "a round corner";
    EXPECT_TRUE(LooksLike(shown, static_cast<int>(p.x) + 1, static_cast<int>(p.y) + 1, kMagenta, 0.03f)) << "a square corner";
}

// The main menu: QUIT in the corner, PLAY in the middle of the bottom row, a column of
// buttons down each side. A long address in a toast once ran across QUIT and PLAY; it now
// lies between the columns above PLAY, and still on screen.
TEST_F(UiPainterTest, AToastCoversNoButton) {
    Element<engine::Image>("backdrop", {0, 0}, {1280, 720})->color = Color::blue();
    const Color face{0.9f, 0.6f, 0.1f, 1};
    std::vector<engine::Image*> buttons{Element<engine::Image>("quit", {40, 40}, {180, 70}),
                                        Element<engine::Image>("play", {470, 50}, {340, 110}),
                                        Element<engine::Image>("left column", {40, 190}, {270, 340}),
                                        Element<engine::Image>("right column", {970, 190}, {270, 340})};
    for (engine::Image* button : buttons) {
        button->color = face;
        button->gameObject()->AddComponent<engine::Button>();
    }
    engine::ShownToast::Show("Could not open a browser. The address is http://127.0.0.1:40123/rate.html and more words");
    const PixelImage shown = Frame();
    engine::ShownToast::Clear();
    for (engine::Image* button : buttons) {
        const Rect r = OnScreen(*button);
        int covered = 0;
        for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            for (float fy : {0.2f, 0.5f, 0.8f}) covered += !LooksLike(shown, X(r, fx), Y(r, fy), face, 0.05f);
        EXPECT_EQ(covered, 0) << button->gameObject()->name();
    }
    // The toast's dark strip is somewhere in the middle of the screen over the blue.
    int dark = 0;
    for (int y = 0; y < kHeight; y += 4) {
        const Color c = ColorAt(shown, kWidth / 2, y);
        dark += c.b < 0.5f;
    }
    EXPECT_GT(dark, 5) << "the toast is shown";
}

// One row of the table for the fill test: the settings to give the image and the points that tell
// whether the right part of it was drawn.
struct FillCase {
    const char* name;
    engine::FillMethod method;
    // Its meaning depends on the method: in the cases below 0 is the left for Horizontal and the
    // bottom for Vertical, and 2 is the top for Radial360.
    int origin;
    float amount;
    // Points (fractions of the rect, y down) that must be filled, and ones that must not.
    std::vector<Vector2> filled;
    std::vector<Vector2> empty;
};

TEST_F(UiPainterTest, FilledImagesShowOnlyTheirFillAmount) {
    // Points count y downwards. A vertical amount of 0.25 from the bottom fills y from 0.75 to 1,
    // so 0.9 is white and 0.6 is black. A quarter turn clockwise from the top fills the upper
    // right quadrant, which holds (0.7, 0.3).
    const FillCase cases[] = {
        {"horizontal from the left", engine::FillMethod::Horizontal, 0, 0.5f, {{0.1f, 0.5f}, {0.4f, 0.5f}}, {{0.6f, 0.5f}, {0.9f, 0.5f}}},
        {"vertical from the bottom", engine::FillMethod::Vertical, 0, 0.25f, {{0.5f, 0.9f}}, {{0.5f, 0.6f}, {0.5f, 0.1f}}},
        {"radial quarter from the top, clockwise", engine::FillMethod::Radial360, 2, 0.25f, {{0.7f, 0.3f}, {0.9f, 0.1f}},
         {{0.3f, 0.3f}, {0.7f, 0.7f}, {0.3f, 0.7f}}},
    };
    auto* bar = Element<engine::Image>("bar", {340, 160}, {600, 400});
    bar->color = Color::white();
    bar->type = engine::ImageType::Filled;
    Rect r = OnScreen(*bar);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One image serves all the cases, so each case sets every fill property and inherits
        // nothing from the one before.
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillClockwise = true;
        bar->SetFillAmount(c.amount);
        PixelImage image = Frame();
        for (Vector2 p : c.filled) EXPECT_TRUE(LooksLike(image, X(r, p.x), Y(r, p.y), Color::white(), 0.02f));
        for (Vector2 p : c.empty) EXPECT_TRUE(LooksLike(image, X(r, p.x), Y(r, p.y), Color::black(), 0.02f));
    }
}

TEST_F(UiPainterTest, SliderShowsItsValueAsFillAlongTheTrack) {
    auto* slider = Element<engine::Slider>("volume", {140, 300}, {1000, 120});
    slider->SetValue(0.25f);
    Rect r = engine::Rect(slider->GetComponent<engine::RectTransform>()->GetWorldRect());
    // The same flip to top-left pixels as in OnScreen.
    r.y = static_cast<float>(kHeight) - r.yMax();

    PixelImage image = Frame();
    // At a value of 0.25 the fill ends a quarter of the way along, where the handle sits. So 0.1
    // lies in the fill, 0.7 on the bare track and 0.25 on the handle.
    Color fill = ColorAt(image, X(r, 0.1f), Y(r, 0.5f));
    Color track = ColorAt(image, X(r, 0.7f), Y(r, 0.5f));
    Color handle = ColorAt(image, X(r, 0.25f), Y(r, 0.5f));
    EXPECT_TRUE(Near(fill, engine::UiPalette::kSuccess, 0.03f));
    EXPECT_LT(track.b, 0.3f);
    // The lower bound tells a dark track from the black of an empty window.
    EXPECT_GT(track.b, 0.05f);
    EXPECT_TRUE(Near(handle, Color::white(), 0.02f));
}

TEST_F(UiPainterTest, RawImageShowsTheUvRectWindowOfItsTexture) {
    auto texture = std::make_shared<engine::Texture>("halves", 8, 1);
    for (int x = 0; x < 8; ++x) {
        uint8_t v = x < 4 ? 0 : 255;  // black | white
        texture->pixels.insert(texture->pixels.end(), {v, v, v, 255});
    }
    auto* picture = Element<engine::RawImage>("picture", {0, 0}, {1280, 720});
    picture->texture = texture;

    // The middle of the screen samples u = 0.5 + 0.5 / 2 = 0.75, in the white columns. With the
    // window moved to the left half it samples 0.25, in the black ones.
    picture->uvRect = {0.5f, 0, 0.5f, 1};  // the right half fills the screen
    EXPECT_TRUE(LooksLike(Frame(), kWidth / 2, kHeight / 2, Color::white(), 0.05f));
    picture->uvRect = {0, 0, 0.5f, 1};
    EXPECT_TRUE(LooksLike(Frame(), kWidth / 2, kHeight / 2, Color::black(), 0.05f));
}

}  // namespace
}  // namespace render::test
