/*
 * Works out how many screen pixels one canvas unit covers, and which canvases are roots and in
 * what order they are painted. The scale is computed from Screen on each call, so a resize needs
 * no notification.
 */
#include "core/ui/canvas.h"

#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/system/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // On a 2560x1080 screen with a 1280x720 reference the ratios are 2 and 1.5, so the scale is
    // 1.5 and the spare room is at the sides.
    if (scaleMode == CanvasScaleMode::Expand)
        return std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                        static_cast<float>(Screen::height()) / referenceResolution.y);
    float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms multiplies the ratios: 4 and 1 have logs 2 and 0, which at match 0.5
    // give 1 and so a scale of 2.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform()->parent();
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::RootsInDrawingOrder() {
    std::vector<Canvas*> roots;
    ComponentRegistry<Canvas>::ForEachInHierarchy([&](Canvas* canvas) {
        if (canvas->isRootCanvas()) roots.push_back(canvas);
    });
    // The sort has to be stable, or canvases with equal sorting orders would lose their hierarchy
    // order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine
