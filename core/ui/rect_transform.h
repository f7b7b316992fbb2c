#pragma once

#include "core/scene/component.h"
#include "core/math/rect.h"
#include "core/math/vector2.h"

#include <string>

namespace engine {

class Canvas;
class Transform;

// The 2-D layout of a UI element inside its parent's rectangle, in canvas units.
// Anchors are fractions of the parent rect; anchoredPosition is the pivot's offset from the
// anchor point; sizeDelta is how much bigger than the anchor span the element is. World
// rectangles are in screen pixels with the origin at the bottom-left and y up, matching
// pointer positions. The object's Transform local scale (x, y) scales the element about
// its pivot; rotation is not applied to layout or hit tests.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The object's RectTransform, added when missing (UI components call it in Awake).
    static RectTransform* Ensure(GameObject* object);
    // A new element under `parent`, anchored and pivoted at `anchor` (a fraction of the
    // parent's rect), `position` away from it, `size` large.
    static GameObject* CreatePinned(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);

    // Anchors to the parent's corners with no margins.
    void Stretch();
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }

    Rect GetWorldRect() const;
    Vector2 worldScale() const;  // screen pixels per canvas unit
    Canvas* rootCanvas() const;

private:
    struct Layout {
        Rect rect;
        Vector2 scale;
    };
    Layout ComputeLayout() const;
    Layout ParentLayout() const;
};

}  // namespace engine
