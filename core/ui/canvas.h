#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/math/vector2.h"

#include <vector>

namespace engine {

// Expand keeps the whole reference resolution on every screen shape: the smaller of the
// width and height ratios, so a wider or squarer screen adds room at the sides or at the top
// and bottom and nothing laid out for 1280x720 is pushed off or onto its neighbours.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

// The root of a UI tree, covering the whole screen. Its elements are laid out in canvas
// units, which scaleFactor() turns into screen pixels. Canvases with a higher sorting
// order are drawn, and hit, on top.
class Canvas : public ListedBehaviour<Canvas> {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // for ScaleWithScreenSize: 0 follows the width, 1 the height
    float constantScaleFactor = 1;    // for ConstantPixelSize
    int sortingOrder = 0;

    void Awake() override;

    // Blends the width and height ratios in log space, so a screen twice as wide and half
    // as high keeps scale 1 at match 0.5.
    float scaleFactor() const;
    // Nested canvases lay out like plain elements and sort with their root.
    bool isRootCanvas() const;

    // The enabled root canvases of the running engine, bottom first: by sorting order, then
    // in hierarchy order. Painting and hit-testing both go by it.
    static std::vector<Canvas*> RootsInDrawingOrder();
};

}  // namespace engine
