/*
 * Turns the canvases into ImGui draw lists and sends them to OpenGL in two steps. Prepare opens an
 * ImGui frame, paints each root canvas into its own list through PaintTree, adds the toast last
 * and leaves the lists in prepared_; Draw submits them and empties it. While the trees are
 * painted, controls_ gathers button boxes and loses those a later panel hides, which is what the
 * toast is then placed around. The painter owns an ImGui context, and the methods that switch to
 * it put back the one that was current before.
 */
#include "render/ui_painter.h"

#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/icon.h"
#include "core/ui/image.h"
#include "core/ui/keyboard_focus.h"
#include "core/system/logger.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/selectable.h"
#include "core/system/shown_toast.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/ui_palette.h"
#include "render/label_layout.h"
#include "render/text_layout.h"
#include "render/ui_mesh_effects.h"

#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

using engine::Color;

namespace {

constexpr float kPi = 3.14159265358979f;

// Channels are clamped before rounding, so a value above 1 cannot spill into its neighbour's bits;
// 0.5 becomes 128.
ImU32 Packed(const Color& c) {
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << IM_COL32_R_SHIFT | byte(c.g) << IM_COL32_G_SHIFT | byte(c.b) << IM_COL32_B_SHIFT |
           byte(c.a) << IM_COL32_A_SHIFT;
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The id is widened to pointer size before it is cast to a pointer.
ImTextureID TextureId(GLuint id) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)); }

// Where a radial fill starts, which way it turns and how far it can go, in the unit rect
// (y up): Radial90 turns about a corner, Radial180 about an edge's middle, Radial360
// about the centre.
struct Radial {
    engine::Vector2 centre;
    float start;  // radians
    // The angle swept at a fill of 1, in radians.
    float total;
    float sign;   // -1 clockwise
};

Radial RadialOf(const engine::Image& image) {
    // The origin indexes the four-entry tables below, so it has to stay within 0 to 3.
    int origin = std::clamp(image.fillOrigin, 0, 3);
    float turn = image.fillClockwise ? -1.0f : 1.0f;
    auto span = [&](engine::Vector2 centre, float low, float total) {
        // Clockwise fills start at the high end of the span and turn down.
        return Radial{centre, image.fillClockwise ? low + total : low, total, turn};
    };
    switch (image.fillMethod) {
        case engine::FillMethod::Radial90: {
            // Corners go from bottom left through top left and top right to bottom right, and each
            // low angle opens the quarter turn into the square. At the bottom left the span is 0
            // to 90 degrees: anticlockwise starts along the bottom edge, clockwise along the left
            // one.
            const engine::Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float lows[] = {0, -kPi / 2, kPi, kPi / 2};
            return span(corners[origin], lows[origin], kPi / 2);
        }
        case engine::FillMethod::Radial180: {
            // Bottom, left, top and right edge; each half turn faces inwards, so the left edge's
            // runs from straight down to straight up.
            const engine::Vector2 middles[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float lows[] = {0, -kPi / 2, kPi, kPi / 2};
            return span(middles[origin], lows[origin], kPi);
        }
        default: {
            // Bottom, right, top and left. A full turn begins and ends at the same angle, so both
            // directions share the start and span is not needed.
            const float starts[] = {-kPi / 2, 0, kPi / 2, kPi};
            return {{0.5f, 0.5f}, starts[origin], 2 * kPi, turn};
        }
    }
}

// Where a ray from `c` at `angle` leaves the unit square.
engine::Vector2 Edge(engine::Vector2 c, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // An axis the ray hardly moves along gets a huge distance, which avoids dividing by nearly
    // zero and leaves the other axis to decide. From the centre at angle 0, tx is 0.5 and ty 1e9,
    // so the ray leaves at (1, 0.5).
    float tx = dx > 1e-6f ? (1 - c.x) / dx : dx < -1e-6f ? -c.x / dx : 1e9f;
    float ty = dy > 1e-6f ? (1 - c.y) / dy : dy < -1e-6f ? -c.y / dy : 1e9f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

// The fonts go into the atlas of this painter's own context, so that context must be current
// before GetIO is called. If no context was current before, this one stays so.
UiPainter::UiPainter(TextureCache& textures, const std::filesystem::path& iconFont) : textures_(textures) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Without file names ImGui neither keeps a settings file nor has a default log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts_.Load(*io.Fonts, UiFonts::kRegular, UiFonts::kBold, iconFont);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) engine::Logger::Error("The UI renderer could not start");
    if (previous) ImGui::SetCurrentContext(previous);
}

UiPainter::~UiPainter() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // The OpenGL backend keeps its state in the current context, so the shutdown must run with
    // this one current.
    ImGui::SetCurrentContext(context_);
    lists_.clear();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    // If the painter's own context was the current one, it is gone now and must not be made
    // current again.
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

Color UiPainter::ControlShade(const engine::Selectable* control) {
    if (!control) return Color::white();
    // Being disabled wins over being pressed, and it is the only state that changes alpha.
    if (!control->IsInteractable()) return {kDisabledShade, kDisabledShade, kDisabledShade, kDisabledAlpha};
    if (control->showsPressed()) return {kPressedShade, kPressedShade, kPressedShade, 1};
    return Color::white();
}

Color UiPainter::DisplayColor(const engine::Graphic& graphic) {
    // The shade comes from a Selectable on the graphic's own object, not from a parent: a grey of
    // 0.5 on a pressed button becomes 0.35, while a label on a child object keeps its colour.
    return Times(graphic.color, ControlShade(graphic.GetComponent<engine::Selectable>()));
}

UiPainter::Box UiPainter::ToScreen(const engine::Rect& r) const {
    return {r.x, screenHeight_ - (r.y + r.height), r.x + r.width, screenHeight_ - r.y};
}

void UiPainter::Prepare(int screenWidth, int screenHeight) {
    // Cleared before the size check, so a window without area leaves Draw nothing to send rather
    // than the last frame's lists.
    prepared_.clear();
    if (screenWidth <= 0 || screenHeight <= 0) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    io.DeltaTime = 1.0f / 60.0f;
    // ToScreen flips y with this height, so it must be set before anything is painted.
    screenHeight_ = static_cast<float>(screenHeight);
    auto* keyboard = engine::Engine::Current().GetSystem<engine::KeyboardFocus>();
    focus_ = keyboard ? keyboard->focused() : nullptr;
    // The backend's new frame comes first because it creates its device objects, the font texture
    // among them, when they do not exist yet; the lists below push that texture's id.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    // Refilled by PaintTree in drawing order across all canvases, so a panel on a later canvas can
    // still hide buttons of an earlier one.
    controls_.clear();
    const std::vector<engine::Canvas*> canvases = engine::Canvas::RootsInDrawingOrder();

    while (lists_.size() < canvases.size()) lists_.push_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
    // Lists are reused from frame to frame and keep their memory. When there are fewer canvases
    // than before, the spare lists stay in lists_ but are not put into prepared_.
    for (size_t i = 0; i < canvases.size(); ++i) {
        ImDrawList& list = *lists_[i];
        list._ResetForNewFrame();
        // The reset empties the clip and texture stacks, so both need a base entry again. Text and
        // plain shapes draw from the font atlas, which is why its texture lies at the bottom of
        // the stack.
        list.PushClipRectFullScreen();
        list.PushTextureID(io.Fonts->TexID);
        PaintTree(canvases[i]->gameObject(), list);
        list.PopTextureID();
        list.PopClipRect();
        prepared_.push_back(&list);
    }
    // The toast has to wait until the trees are painted, since only then does controls_ hold the
    // final set of buttons. Being last in prepared_ also puts it on top.
    if (const std::string toast = engine::ShownToast::Current(); !toast.empty()) {
        if (!toastList_) toastList_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        toastList_->_ResetForNewFrame();
        toastList_->PushClipRectFullScreen();
        toastList_->PushTextureID(io.Fonts->TexID);
        PaintToast(toast, *toastList_, static_cast<float>(screenWidth));
        toastList_->PopTextureID();
        toastList_->PopClipRect();
        prepared_.push_back(toastList_.get());
    }
    // Closes the frame opened by NewFrame. ImGui::Render is not needed, as Draw builds its own
    // draw data from these lists.
    ImGui::EndFrame();
    preparedSize_ = io.DisplaySize;
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

void UiPainter::Draw() {
    ImDrawData data;
    data.Valid = true;
    // This points into prepared_, so the vector must stay unchanged until the backend has
    // rendered.
    data.CmdLists = prepared_.data();
    data.CmdListsCount = static_cast<int>(prepared_.size());
    for (ImDrawList* list : prepared_) {
        data.TotalVtxCount += list->VtxBuffer.Size;
        data.TotalIdxCount += list->IdxBuffer.Size;
    }
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = preparedSize_;
    data.FramebufferScale = ImVec2(1, 1);
    // Stored before the early return, so an empty frame reports 0 vertices instead of the previous
    // count.
    drawnVertices_ = data.TotalVtxCount;
    if (prepared_.empty()) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    // Each prepared frame is sent once; a second Draw without a Prepare between them sends
    // nothing.
    prepared_.clear();
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

// Paints an object's own graphics, then its children, then its focus ring. A return here skips the
// children too, so a disabled nested canvas hides all that lies under it.
void UiPainter::PaintTree(engine::GameObject* object, ImDrawList& list) {
    if (!object->activeInHierarchy() || object->IsDestroyRequested()) return;
    if (auto* nested = object->GetComponent<engine::Canvas>(); nested && !nested->enabled()) return;
    // Marks where this object's vertices begin, so that ApplyMeshEffects leaves alone what the
    // list already holds.
    const int firstVertex = list.VtxBuffer.Size;
    object->ForEachComponent([&](engine::Component* c) {
        auto* graphic = dynamic_cast<engine::Graphic*>(c);
        if (graphic && !graphic->enabled()) return;
        if (auto* image = dynamic_cast<engine::Image*>(c)) PaintImage(*image, list);
        else if (auto* raw = dynamic_cast<engine::RawImage*>(c)) PaintRawImage(*raw, list);
        else if (auto* text = dynamic_cast<engine::Text*>(c)) PaintText(*text, list);
        else if (auto* icon = dynamic_cast<engine::Icon*>(c)) PaintIcon(*icon, list);
        else if (auto* slider = dynamic_cast<engine::Slider*>(c); slider && slider->enabled()) PaintSlider(*slider, list);
    });
    // Must run before the children are painted, otherwise their vertices would be recoloured as
    // well.
    ApplyMeshEffects(*object, list, firstVertex, screenHeight_);
    // The loop goes over a copy of the child list, so it does not depend on the original staying
    // unchanged.
    for (engine::Transform* child : std::vector<engine::Transform*>(object->transform()->children()))
        PaintTree(child->gameObject(), list);
    if (focus_ && focus_->gameObject() == object) PaintFocusRing(*focus_, list);
    // The box is recorded after the button's own subtree, so neither its parent's panel nor an
    // image among its children can remove it; only panels painted later can.
    if (object->GetComponent<engine::Button>())
        if (auto* layout = object->GetComponent<engine::RectTransform>()) controls_.push_back(ToScreen(layout->GetWorldRect()));
}

void UiPainter::PaintFocusRing(const engine::Button& button, ImDrawList& list) {
    auto* layout = button.GetComponent<engine::RectTransform>();
    if (!layout) return;
    // Sized like the interface, but never thinner than a couple of pixels.
    const float scale = layout->worldScale().y;
    // At a scale of 0.25 the ring would be 1.5 pixels thick and is drawn with 2.
    const float gap = kFocusGap * scale, thickness = std::max(2.0f, kFocusThickness * scale);
    const Box b = ToScreen(layout->GetWorldRect());
    // At scale 1 this is 4 + 6 / 2 = 7, so the stroke covers the pixels from 4 to 10 outside the
    // button.
    const float out = gap + thickness / 2;  // ImGui strokes centred on the path
    // Adding the offset keeps the ring's corners concentric with the button's: a 100 x 50 button
    // has a radius of 11, and its ring 18 at scale 1.
    const float rounding = std::min(b.x1 - b.x0, b.y1 - b.y0) * kButtonRounding + out;  // round as the button
    list.AddRect(ImVec2(b.x0 - out, b.y0 - out), ImVec2(b.x1 + out, b.y1 + out), Packed(kFocusColour), rounding, 0, thickness);
}

void UiPainter::PaintToast(const std::string& message, ImDrawList& list, float screenWidth) {
    // On a screen 1080 high the scale is 1.5, which gives text of 39 pixels, padding of 23.4 and a
    // bottom margin of 60.
    const float scale = screenHeight_ / 720.0f;
    const float size = kToastTextSize * scale, pad = size * 0.6f;
    ImFont* font = fonts_.Pick(size, false);
    // Long addresses wrap in the middle of the screen, narrower where the side columns of
    // buttons leave no height free at the wider measure.
    float wrap = 0;
    Box strip{};
    // A screen 1280 wide tries 640, then 563.2, then 460.8 pixels. If none is clear of the
    // buttons, wrap and strip keep the last, narrowest try.
    for (float share : kToastWraps) {
        wrap = screenWidth * share;
        const ImVec2 text = font->CalcTextSizeA(size, 1e9f, wrap, message.data(), message.data() + message.size());
        strip = PlaceToast(screenWidth, screenHeight_, kToastMargin * scale, ImVec2(text.x + 2 * pad, text.y + 2 * pad), controls_);
        // PlaceToast also returns a strip when it found no free height, so the result has to be
        // tested again to tell the two cases apart.
        if (!CoversAny(strip, controls_)) break;
    }
    list.AddRectFilled(ImVec2(strip.x0, strip.y0), ImVec2(strip.x1, strip.y1), Packed(engine::UiPalette::kToast), pad);
    // The text is drawn with the wrap width it was measured with, so its lines break where the
    // strip's size expects them to.
    list.AddText(font, size, ImVec2(strip.x0 + pad, strip.y0 + pad), Packed(engine::UiPalette::kText), message.data(),
                 message.data() + message.size(), wrap);
}

void UiPainter::HideCoveredControls(const engine::Image& image, Box box) {
    // An opaque panel drawn over a screen (a dialog's backdrop) hides the buttons under it.
    if (image.gameObject()->GetComponent<engine::Button>() || DisplayColor(image).a < 0.99f) return;
    // Only boxes wholly inside the panel go; a button that sticks out is still partly visible and
    // the toast keeps avoiding it.
    std::erase_if(controls_, [&](const Box& c) { return c.x0 >= box.x0 && c.x1 <= box.x1 && c.y0 >= box.y0 && c.y1 <= box.y1; });
}

UiPainter::Box UiPainter::PlaceToast(float screenWidth, float screenHeight, float margin, ImVec2 size,
                                     const std::vector<Box>& controls) {
    const float x0 = (screenWidth - size.x) / 2;
    auto at = [&](float bottom) { return Box{x0, bottom - size.y, x0 + size.x, bottom}; };
    // The strip climbs by half its height at a time, and by at least one pixel so that the loop
    // ends for an empty size. With a screen height of 720, a margin of 40 and a strip 60 high, the
    // bottoms tried are 680, 650, 620 and so on, until the top would leave the screen.
    const float step = std::max(1.0f, size.y / 2);
    for (float bottom = screenHeight - margin; bottom - size.y >= 0; bottom -= step)
        if (const Box strip = at(bottom); !CoversAny(strip, controls)) return strip;
    return at(screenHeight - margin);
}

bool UiPainter::CoversAny(const Box& strip, const std::vector<Box>& controls) {
    return std::any_of(controls.begin(), controls.end(), [&](const Box& c) {
        // The comparisons are strict, so boxes that merely share an edge do not count as covering.
        return strip.x0 < c.x1 && c.x0 < strip.x1 && strip.y0 < c.y1 && c.y0 < strip.y1;
    });
}

void UiPainter::Quad(ImDrawList& list, GLuint texture, Box b, ImVec2 uvTopLeft, ImVec2 uvBottomRight, ImU32 color) {
    // Texture 0 means a plain rectangle, for which the uvs are ignored; otherwise the colour tints
    // the texture.
    if (!texture) {
        list.AddRectFilled(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), color);
        return;
    }
    list.AddImage(TextureId(texture), ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), uvTopLeft, uvBottomRight, color);
}

void UiPainter::ButtonFace(ImDrawList& list, Box b, const engine::Color& color) {
    const float shorter = std::min(b.x1 - b.x0, b.y1 - b.y0);
    // A 100 x 50 button gets corners of 11 and a lip of 3 pixels. The lip reaches that far below
    // the box, outside the button's rect.
    const float rounding = shorter * kButtonRounding, lip = std::max(1.0f, shorter * kButtonLip);
    const engine::Color under{color.r * kButtonLipShade, color.g * kButtonLipShade, color.b * kButtonLipShade, color.a};
    // The lip is a full shifted copy painted first, and the face then leaves only its lower rim
    // showing.
    list.AddRectFilled(ImVec2(b.x0, b.y0 + lip), ImVec2(b.x1, b.y1 + lip), Packed(under), rounding);
    list.AddRectFilled(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), Packed(color), rounding);
}

void UiPainter::Fan(ImDrawList& list, GLuint texture, const std::vector<ImVec2>& points, const std::vector<ImVec2>& uvs,
                    ImU32 color) {
    // Fewer than three points make no triangle, and the count - 2 below relies on this.
    if (points.size() < 3) return;
    if (texture) list.PushTextureID(TextureId(texture));
    // Without a texture of its own the fan stays on the font atlas and samples its white pixel,
    // which leaves the plain vertex colour.
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    int count = static_cast<int>(points.size());
    // Space is reserved for exactly what the two loops write: count vertices and count - 2
    // triangles.
    list.PrimReserve((count - 2) * 3, count);
    // Read after PrimReserve, which may restart the index count in a long list, and before
    // PrimWriteVtx, which advances it.
    auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int i = 0; i < count; ++i) list.PrimWriteVtx(points[static_cast<size_t>(i)], texture ? uvs[static_cast<size_t>(i)] : white, color);
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < count; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (texture) list.PopTextureID();
}

void UiPainter::PaintImage(const engine::Image& image, ImDrawList& list) {
    engine::Rect rect = image.worldRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    GLuint texture = textures_.Get(image.texture);
    if (image.preserveAspect && texture && image.texture->height > 0) {
        float aspect = static_cast<float>(image.texture->width) / static_cast<float>(image.texture->height);
        // Fits the picture inside the rect and centres it: a square texture in a 200 x 100 rect
        // becomes 100 x 100, moved 50 to the right.
        float width = std::min(rect.width, rect.height * aspect), height = width / aspect;
        rect = {rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f, width, height};
    }
    ImU32 color = Packed(DisplayColor(image));
    // The fitted rect is used here, so buttons beside a letterboxed picture still count as
    // visible.
    HideCoveredControls(image, ToScreen(rect));
    // Everything below works in the unit rect (u, v with v up) and maps to the screen at the end.
    Box box = ToScreen(rect);
    auto toScreen = [&](engine::Vector2 p) { return ImVec2(box.x0 + p.x * (box.x1 - box.x0), box.y1 - p.y * (box.y1 - box.y0)); };
    auto toUv = [](engine::Vector2 p) { return ImVec2(p.x, p.y); };  // texture rows run from the bottom

    float fill = image.fillAmount();
    // A full fill needs no cutting, so it shares the path of the unfilled types, including the
    // raised face of plain buttons.
    if (image.type != engine::ImageType::Filled || fill >= 1) {
        if (!texture && image.gameObject()->GetComponent<engine::Button>()) ButtonFace(list, box, DisplayColor(image));
        else Quad(list, texture, box, ImVec2(0, 1), ImVec2(1, 0), color);
        return;
    }
    if (fill <= 0) return;
    if (image.fillMethod == engine::FillMethod::Horizontal || image.fillMethod == engine::FillMethod::Vertical) {
        bool horizontal = image.fillMethod == engine::FillMethod::Horizontal;
        bool fromFar = image.fillOrigin == 1;  // right, or top
        // A fill of 0.25 covers 0 to 0.25 from the near side, or 0.75 to 1 from the far one.
        float low = fromFar ? 1 - fill : 0, high = fromFar ? 1 : fill;
        engine::Vector2 minCorner = horizontal ? engine::Vector2{low, 0} : engine::Vector2{0, low};
        engine::Vector2 maxCorner = horizontal ? engine::Vector2{high, 1} : engine::Vector2{1, high};
        ImVec2 topLeft = toScreen({minCorner.x, maxCorner.y}), bottomRight = toScreen({maxCorner.x, minCorner.y});
        // The uvs are cut at the same unit coordinates as the rectangle, so the fill uncovers the
        // texture instead of squeezing it.
        Quad(list, texture, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, ImVec2(minCorner.x, maxCorner.y),
             ImVec2(maxCorner.x, minCorner.y), color);
        return;
    }
    Radial radial = RadialOf(image);
    float sweep = radial.total * fill;
    // Half of a quarter turn is 45 degrees, which makes 23 steps and, with the centre, 25 points.
    int steps = std::max(2, static_cast<int>(std::ceil(sweep / (2 * kPi / 180))));  // every 2 degrees
    // The radial centre goes first because Fan joins its triangles there, which also keeps sweeps
    // beyond half a turn correct.
    std::vector<engine::Vector2> unit{radial.centre};
    for (int i = 0; i <= steps; ++i)
        unit.push_back(Edge(radial.centre, radial.start + radial.sign * sweep * static_cast<float>(i) / static_cast<float>(steps)));
    std::vector<ImVec2> points, uvs;
    for (const engine::Vector2& p : unit) {
        points.push_back(toScreen(p));
        uvs.push_back(toUv(p));
    }
    Fan(list, texture, points, uvs, color);
}

void UiPainter::PaintRawImage(const engine::RawImage& image, ImDrawList& list) {
    engine::Rect rect = image.worldRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    // A texture without pixels stands for the camera picture of its name (a render texture).
    GLuint texture = image.texture && image.texture->HasPicture() ? textures_.Get(image.texture) : 0;
    // A texture's own name takes precedence; textureName counts only when no texture is set.
    const std::string& target = image.texture ? image.texture->name : image.textureName;
    if (!texture && !target.empty()) texture = textures_.TargetTexture(target);
    const engine::Rect& uv = image.uvRect;
    // v runs up, so the top left corner takes the upper end of the uv rect. If neither lookup gave
    // a texture, Quad fills the rect with the plain colour.
    Quad(list, texture, ToScreen(rect), ImVec2(uv.x, uv.y + uv.height), ImVec2(uv.x + uv.width, uv.y),
         Packed(DisplayColor(image)));
}

void UiPainter::PaintText(const engine::Text& text, ImDrawList& list) {
    // UiFootprint measures labels through this same class, so a change to how it is used here must
    // be matched there.
    const LabelLayout layout(text, fonts_, screenHeight_);
    // Runs carry the label's colour unless markup changed it.
    const Color shade = ControlShade(text.GetComponent<engine::Selectable>());
    for (const LabelLayout::Placed& placed : layout.pieces()) {
        const TextLayout::Piece& piece = placed.piece;
        list.AddText(placed.font, piece.size, ImVec2(piece.x, piece.y), Packed(Times(layout.runs()[piece.run].color, shade)),
                     piece.text.data(), piece.text.data() + piece.text.size());
    }
}

void UiPainter::PaintIcon(const engine::Icon& icon, ImDrawList& list) {
    const engine::Rect rect = icon.worldRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    const Box b = ToScreen(rect);
    const ImU32 color = Packed(DisplayColor(icon));
    const auto code = static_cast<ImWchar>(icon.codePoint);
    const float side = std::min(b.x1 - b.x0, b.y1 - b.y0);
    ImFont* font = fonts_.PickIcons(side);
    const ImFontGlyph* glyph = font ? font->FindGlyphNoFallback(code) : nullptr;
    // A missing font, a missing glyph and a glyph without ink all end in the fallback word.
    if (!glyph || glyph->X1 <= glyph->X0 || glyph->Y1 <= glyph->Y0) {
        PaintIconWord(icon.fallback, b, color, list);
        return;
    }
    // The glyph's ink, not its advance box, fills the rect's shorter side and sits in its middle.
    const float size = font->FontSize * side / std::max(glyph->X1 - glyph->X0, glyph->Y1 - glyph->Y0);
    // The corrected size may call for another font, so the glyph is looked up again: its measures
    // belong to the font it came from.
    font = fonts_.PickIcons(size);
    glyph = font->FindGlyphNoFallback(code);
    if (!glyph) return;
    const float scale = size / font->FontSize;
    // Glyph measures are in the font's own size, hence the scale. Subtracting the middle of the
    // ink puts that middle on the box's centre.
    const ImVec2 at((b.x0 + b.x1) / 2 - (glyph->X0 + glyph->X1) / 2 * scale, (b.y0 + b.y1) / 2 - (glyph->Y0 + glyph->Y1) / 2 * scale);
    font->RenderChar(&list, size, at, color, code);
}

void UiPainter::PaintIconWord(const std::string& word, Box b, ImU32 color, ImDrawList& list) {
    if (word.empty()) return;
    const float width = b.x1 - b.x0, height = b.y1 - b.y0;
    float size = height * 0.45f;
    ImFont* font = fonts_.Pick(size, true);
    const float measured = font->CalcTextSizeA(size, 1e9f, 0, word.data(), word.data() + word.size()).x;
    // In a 100 x 100 box the word starts at size 45; if it measures 180 wide, it shrinks to 45 *
    // 90 / 180 = 22.5. An unmeasurable word of width 0 never reaches the division.
    if (measured > width * 0.9f) size *= width * 0.9f / measured;
    // Measured again because shrinking changes the height as well, and both are needed for
    // centring.
    const ImVec2 text = font->CalcTextSizeA(size, 1e9f, 0, word.data(), word.data() + word.size());
    list.AddText(font, size, ImVec2(b.x0 + (width - text.x) / 2, b.y0 + (height - text.y) / 2), color, word.data(),
                 word.data() + word.size());
}

void UiPainter::PaintSlider(const engine::Slider& slider, ImDrawList& list) {
    auto* layout = slider.GetComponent<engine::RectTransform>();
    if (!layout) return;
    engine::Rect rect = layout->GetWorldRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    Box b = ToScreen(rect);
    bool horizontal = slider.direction == engine::SliderDirection::LeftToRight || slider.direction == engine::SliderDirection::RightToLeft;
    bool reversed = slider.direction == engine::SliderDirection::RightToLeft || slider.direction == engine::SliderDirection::TopToBottom;
    float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    // The track takes 40 percent of the rect's cross side, centred; the handle further down spans
    // all of it.
    float thickness = (horizontal ? b.y1 - b.y0 : b.x1 - b.x0) * 0.4f;
    float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
    Box track = horizontal ? Box{b.x0, cy - thickness / 2, b.x1, cy + thickness / 2} : Box{cx - thickness / 2, b.y0, cx + thickness / 2, b.y1};
    // Screen y runs down, so "from the bottom" starts at the box's y1.
    float along = horizontal ? (reversed ? b.x1 - t * (b.x1 - b.x0) : b.x0 + t * (b.x1 - b.x0))
                             : (reversed ? b.y0 + t * (b.y1 - b.y0) : b.y1 - t * (b.y1 - b.y0));
    // The fill starts as the whole track, and the edge away from the slider's starting end is
    // pulled back to the value. For a track from 100 to 300 at 0.25, left to right fills 100 to
    // 150 and right to left fills 250 to 300.
    Box fill = track;
    if (horizontal) (reversed ? fill.x0 : fill.x1) = along;
    else (reversed ? fill.y1 : fill.y0) = along;

    Color shade = ControlShade(&slider);
    float rounding = thickness / 2;
    list.AddRectFilled(ImVec2(track.x0, track.y0), ImVec2(track.x1, track.y1), Packed(Times(engine::UiPalette::kTrack, shade)), rounding);
    list.AddRectFilled(ImVec2(fill.x0, fill.y0), ImVec2(fill.x1, fill.y1), Packed(Times(engine::UiPalette::kSuccess, shade)), rounding);
    // The handle's centre runs the full length of the rect, so at either end half of it reaches
    // past the rect's edge.
    float radius = (horizontal ? b.y1 - b.y0 : b.x1 - b.x0) * 0.5f;
    ImVec2 handle = horizontal ? ImVec2(along, cy) : ImVec2(cx, along);
    list.AddCircleFilled(handle, radius, Packed(Times(engine::UiPalette::kText, shade)), 24);
}

}  // namespace render
