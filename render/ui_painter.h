#pragma once

#include "core/math/color.h"
#include "core/math/rect.h"
#include "render/texture_cache.h"
#include "render/ui_fonts.h"

#include <imgui.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Graphic;
class Icon;
class Image;
class RawImage;
class Selectable;
class Slider;
class Text;
}  // namespace engine

namespace render {

// Paints the running engine's UI over the scene with Dear ImGui draw lists (ImGui serves
// as a drawing and text library only, no widgets): one list per root canvas, lower
// sorting orders first; inside a canvas, parents before children and earlier siblings
// before later ones, as the event system hit-tests them. Inactive objects and disabled
// graphics are not drawn. A graphic on a button or slider shows its state: darker while
// pressed, faded when not interactable. An Icon is a glyph of the icon font, or its
// fallback word when that font is missing. A Slider draws its own track, fill and handle in
// its rect. The button with the keyboard focus gets a ring round it, drawn over its
// children but under whatever comes later. A desktop toast (ShownToast) lies over all of it,
// a dark strip low in the middle of the screen, clear of every shown button. Needs the window's GL context to be current.
class UiPainter {
public:
    explicit UiPainter(TextureCache& textures, const std::filesystem::path& iconFont = UiFonts::kIcons);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Works out this frame's draw lists (layout, text, textures) without drawing, so it can
    // run while the renderer's threads still shade the scene; Draw then sends them.
    void Prepare(int screenWidth, int screenHeight);
    void Draw();
    bool fontsLoaded() const { return fonts_.loadedDejaVu(); }
    bool iconsLoaded() const { return fonts_.loadedIcons(); }
    int lastDrawnVertices() const { return drawnVertices_; }

    // The colour a graphic is drawn in, with its control's pressed or disabled look.
    static engine::Color DisplayColor(const engine::Graphic& graphic);
    // What a control's state multiplies its graphics by; white for none.
    static engine::Color ControlShade(const engine::Selectable* control);
    static constexpr float kPressedShade = 0.7f;
    static constexpr float kDisabledShade = 0.8f;
    static constexpr float kDisabledAlpha = 0.5f;
    // The focus ring: a gap, then the ring, in reference canvas units (1280 x 720).
    static constexpr engine::Color kFocusColour{1, 1, 1, 1};
    static constexpr float kFocusGap = 4;
    static constexpr float kFocusThickness = 6;
    // The toast's text height and its gap to the bottom edge, in pixels per 720 of height.
    static constexpr float kToastTextSize = 26;
    static constexpr float kToastMargin = 40;
    // Plain-colour buttons are drawn rounded (corner radius as a share of their shorter
    // side) on a darker lip below them, so they read as buttons to press.
    static constexpr float kButtonRounding = 0.22f;
    static constexpr float kButtonLip = 0.06f;
    static constexpr float kButtonLipShade = 0.62f;

    struct Box {  // a rect in top-left screen pixels
        float x0, y0, x1, y1;
    };
    // Where a toast of `size` goes: centred, as low as it can lie above the bottom margin
    // without covering any of `controls` (stepping up by its own height), or at the bottom
    // when every height covers one.
    static Box PlaceToast(float screenWidth, float screenHeight, float margin, ImVec2 size, const std::vector<Box>& controls);
    static bool CoversAny(const Box& strip, const std::vector<Box>& controls);
    // The toast's wrapping widths tried in turn, as shares of the screen's width.
    static constexpr float kToastWraps[] = {0.5f, 0.44f, 0.36f};

private:
    Box ToScreen(const engine::Rect& rect) const;
    void PaintTree(engine::GameObject* object, ImDrawList& list);
    void PaintImage(const engine::Image& image, ImDrawList& list);
    void PaintRawImage(const engine::RawImage& image, ImDrawList& list);
    void PaintText(const engine::Text& text, ImDrawList& list);
    void PaintIcon(const engine::Icon& icon, ImDrawList& list);
    // A word standing in for a missing icon: bold, as large as fits the box.
    void PaintIconWord(const std::string& word, Box box, ImU32 color, ImDrawList& list);
    void PaintSlider(const engine::Slider& slider, ImDrawList& list);
    void PaintFocusRing(const engine::Button& button, ImDrawList& list);
    void PaintToast(const std::string& message, ImDrawList& list, float screenWidth);
    void HideCoveredControls(const engine::Image& image, Box box);
    // A convex fan around points[0], textured with `texture` (0: plain colour).
    void Fan(ImDrawList& list, GLuint texture, const std::vector<ImVec2>& points, const std::vector<ImVec2>& uvs, ImU32 color);
    void Quad(ImDrawList& list, GLuint texture, Box box, ImVec2 uvTopLeft, ImVec2 uvBottomRight, ImU32 color);
    void ButtonFace(ImDrawList& list, Box box, const engine::Color& color);

    TextureCache& textures_;
    ImGuiContext* context_ = nullptr;
    UiFonts fonts_;
    std::vector<std::unique_ptr<ImDrawList>> lists_;
    std::unique_ptr<ImDrawList> toastList_;
    std::vector<ImDrawList*> prepared_;  // this frame's lists, from Prepare to Draw
    std::vector<Box> controls_;          // this frame's visible buttons, which the toast keeps clear of
    ImVec2 preparedSize_;
    float screenHeight_ = 0;
    const engine::Button* focus_ = nullptr;  // during Prepare
    int drawnVertices_ = 0;
};

}  // namespace render
