/*
 * Works out where an element lies on screen by climbing its ancestors. Each layout asks the
 * nearest ancestor with a RectTransform for its own, until a root canvas or the bare screen
 * supplies a pixel rectangle and a scale. Results are not stored, so a changed anchor, size or
 * parent shows in the next query, and each query pays for the climb again.
 */
#include "core/ui/rect_transform.h"

#include "core/ui/canvas.h"
#include "core/scene/game_object.h"
#include "core/system/screen.h"

namespace engine {

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (RectTransform* existing = object->GetComponent<RectTransform>()) return existing;
    return object->AddComponent<RectTransform>();
}

GameObject* RectTransform::CreatePinned(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    RectTransform* rect = Ensure(object);
    rect->SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, an element pinned at (1, 1) with no offset sits inside
    // its parent's top-right corner instead of straddling it.
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Canvas* RectTransform::rootCanvas() const {
    // The climb does not stop at a hit, so the outermost canvas wins over nested ones.
    Canvas* root = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
    return root;
}

RectTransform::Layout RectTransform::ParentLayout() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* parent = t->gameObject()->GetComponent<RectTransform>()) return parent->ComputeLayout();
    // Outside any canvas: the screen at one pixel per unit.
    return {Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), {1, 1}};
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        float s = canvas->scaleFactor();
        return {Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), {s, s}};
    }
    // Say the parent is 800x600 pixels at scale 2, with its corner at the origin: 400x300 units.
    // Centred anchors and pivot with anchoredPosition (10, 0) put the pivot at (210, 150) units,
    // or (420, 300) pixels. A sizeDelta of 100x100 at local scale 1 gives 200x200 pixels, with the
    // corner at (320, 200).
    Layout parent = ParentLayout();
    Vector2 parentSize{parent.rect.width / parent.scale.x, parent.rect.height / parent.scale.y};
    Vector2 anchorLow = Vector2::Scale(parentSize, anchorMin);
    Vector2 anchorHigh = Vector2::Scale(parentSize, anchorMax);
    Vector2 pivotInParent{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot.x + anchoredPosition.x,
                          anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot.y + anchoredPosition.y};
    Vector2 size = anchorHigh - anchorLow + sizeDelta;

    const Vector3& localScale = transform()->localScale();
    Vector2 scale{parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    Vector2 sizePixels = Vector2::Scale(size, scale);
    Vector2 pivotPixels = parent.rect.min() + Vector2::Scale(pivotInParent, parent.scale);
    Vector2 min = pivotPixels - Vector2::Scale(sizePixels, pivot);
    return {Rect(min.x, min.y, sizePixels.x, sizePixels.y), scale};
}

Rect RectTransform::GetWorldRect() const { return ComputeLayout().rect; }
Vector2 RectTransform::worldScale() const { return ComputeLayout().scale; }

}  // namespace engine
