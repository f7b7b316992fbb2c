/*
 * Waits, frame by frame, until the image and a parent with a RectTransform are both found, then
 * sets the width once and stops.
 */
#include "widgets/height_and_width_matcher.h"

#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"

namespace game {

void HeightAndWidthMatcher::Update() {
    if (isSetted) return;
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) return;  // again next frame
    _image->preserveAspect = true;
    auto* own = engine::RectTransform::Ensure(_image->gameObject());
    engine::Transform* parent = own->transform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!parentRect) return;
    const float scale = parentRect->worldScale().y;
    // World height is divided by the world scale because sizeDelta is in local units: 200 high at
    // scale 2 gives 100.
    const float parentHeight = scale > 0 ? parentRect->GetWorldRect().height / scale : 0;
    own->sizeDelta = {parentHeight, own->sizeDelta.y};
    // Set only after the size is written, so the earlier returns lead to another try next frame.
    isSetted = true;
}

}  // namespace game
