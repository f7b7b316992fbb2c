/*
 * Walks the root canvases in drawing order and lists the screen boxes of what they show, without
 * drawing anything. Measure sets the current canvas on a Walk, and Visit goes down its objects,
 * parent before children, appending to one shared list. Because that list grows in drawing order,
 * Cover can treat whatever is already in it as lying under the panel it is given.
 */
#include "render/ui_footprint.h"

#include "core/scene/game_object.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/icon.h"
#include "core/ui/image.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/selectable.h"
#include "core/ui/text.h"

#include <algorithm>

namespace render {

namespace {

using Box = LabelLayout::Box;

struct Walk {
    const UiFonts& fonts;
    float screenWidth;
    float screenHeight;
    const engine::Canvas* canvas = nullptr;
    std::vector<UiFootprint::Element> elements;

    // Interface rects have y up from the bottom, boxes y down from the top: with a height of 720,
    // y 100 and height 50 give y0 570 and y1 620.
    Box ToScreen(const engine::Rect& r) const { return {r.x, screenHeight - (r.y + r.height), r.x + r.width, screenHeight - r.y}; }

    // Boxes without area are dropped, so a label without ink or a collapsed rect leaves no
    // element.
    void Add(const engine::GameObject* object, UiFootprint::Kind kind, Box box) {
        if (box.x1 > box.x0 && box.y1 > box.y0) elements.push_back({object, canvas, kind, box, false});
    }

    // An opaque plain panel (a dialog's backdrop, a card) hides what was drawn before it inside it.
    // So does a see-through backdrop across the whole screen that takes the presses (a modal's dimmer).
    void Cover(const engine::Image& image, Box panel) {
        // The dimmer's alpha is not looked at, but it must reach all four screen edges.
        const bool dimmer = image.raycastTarget && panel.x0 <= 0 && panel.y0 <= 0 && panel.x1 >= screenWidth && panel.y1 >= screenHeight;
        // An image on a button covers nothing, however opaque or large it is.
        if (image.gameObject()->GetComponent<engine::Button>() || (image.color.a < 0.99f && !dimmer)) return;
        for (UiFootprint::Element& e : elements) {
            const bool inside = e.box.x0 >= panel.x0 && e.box.x1 <= panel.x1 && e.box.y0 >= panel.y0 && e.box.y1 <= panel.y1;
            // The panel's own ancestors stay uncovered, since the panel is part of them.
            if (inside && e.object != image.gameObject() && !image.transform()->IsChildOf(e.object->transform())) e.covered = true;
        }
    }

    // Returning here leaves out the whole subtree, not just this object.
    void Visit(const engine::GameObject* object) {
        if (!object->activeInHierarchy() || object->IsDestroyRequested()) return;
        if (auto* nested = object->GetComponent<engine::Canvas>(); nested && !nested->enabled()) return;
        object->ForEachComponent([&](engine::Component* c) {
            auto* graphic = dynamic_cast<engine::Graphic*>(c);
            if (graphic && !graphic->enabled()) return;
            if (auto* image = dynamic_cast<engine::Image*>(c)) {
                const Box box = ToScreen(image->worldRect());
                // Cover runs before Add, so it judges only what was drawn earlier.
                Cover(*image, box);
                Add(object, UiFootprint::Kind::Picture, box);
            } else if (auto* raw = dynamic_cast<engine::RawImage*>(c)) {
                Add(object, UiFootprint::Kind::Picture, ToScreen(raw->worldRect()));
            } else if (auto* text = dynamic_cast<engine::Text*>(c)) {
                Add(object, UiFootprint::Kind::Label, LabelLayout(*text, fonts, screenHeight).Ink());
            } else if (auto* icon = dynamic_cast<engine::Icon*>(c)) {
                const Box b = ToScreen(icon->worldRect());
                // The square takes the shorter side and keeps the centre: a 100 x 40 rect gives a
                // 40 x 40 square.
                const float half = std::min(b.x1 - b.x0, b.y1 - b.y0) / 2, cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
                Add(object, UiFootprint::Kind::Icon, {cx - half, cy - half, cx + half, cy + half});
            }
        });
        // A control comes after its own graphics but before its children.
        if (auto* control = object->GetComponent<engine::Selectable>(); control && control->enabled())
            if (auto* layout = object->GetComponent<engine::RectTransform>()) Add(object, UiFootprint::Kind::Control, ToScreen(layout->GetWorldRect()));
        for (const engine::Transform* child : object->transform()->children()) Visit(child->gameObject());
    }
};

}  // namespace

std::vector<UiFootprint::Element> UiFootprint::Measure(const UiFonts& fonts, int screenWidth, int screenHeight) {
    Walk walk{fonts, static_cast<float>(screenWidth), static_cast<float>(screenHeight), nullptr, {}};
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    for (const engine::Canvas* canvas : engine::Canvas::RootsInDrawingOrder()) {
        walk.canvas = canvas;
        walk.Visit(canvas->gameObject());
    }
    return walk.elements;
}

}  // namespace render
