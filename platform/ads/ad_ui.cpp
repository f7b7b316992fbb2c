/*
 * Builds the pieces an ad screen is made of: a root canvas, a backdrop, labels and buttons. A
 * caller creates the root first and passes its transform as the parent of the rest. Label and
 * Button both place themselves through Element, so pinned positions are handled in one place. The
 * pointers returned are for further setup by the caller, as AdOverlay::Open does with its picture
 * button.
 */
#include "platform/ads/ad_ui.h"

#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/graphics/texture.h"
#include "core/graphics/texture2d.h"

#include <algorithm>

namespace platform {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The texture takes its size from the picture before the pixels are set, so the two match.
std::shared_ptr<engine::Texture> AdUi::TextureOf(const engine::Texture2D& picture, std::string name) {
    auto texture = std::make_shared<engine::Texture>(std::move(name), picture.width(), picture.height());
    texture->SetPixels(picture);
    return texture;
}

GameObject* AdUi::RootCanvas(std::string name, int sortingOrder) {
    GameObject* root = GameObject::Create(std::move(name));
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    engine::RectTransform::Ensure(root);
    // Keeps the canvas through a scene change, so whoever opens it must also destroy it, as
    // AdOverlay::Close does.
    engine::Engine::Current().DontDestroyOnLoad(root);
    return root;
}

GameObject* AdUi::Element(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    return engine::RectTransform::CreatePinned(parent, std::move(name), anchor, position, size);
}

GameObject* AdUi::Backdrop(Transform* parent, std::string name, engine::Color colour) {
    GameObject* backdrop = GameObject::Create(std::move(name), parent);
    // Stretched over the parent instead of pinned, so it needs no size of its own.
    engine::RectTransform::Ensure(backdrop)->Stretch();
    backdrop->AddComponent<engine::Image>()->color = colour;
    return backdrop;
}

engine::Text* AdUi::Label(Transform* parent, std::string name, std::string text, Vector2 anchor, Vector2 position,
                          Vector2 size, int fontSize) {
    auto* label = Element(parent, std::move(name), anchor, position, size)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Labels also serve as button captions, so the text must not take the pointer from the button
    // it lies on.
    label->raycastTarget = false;
    return label;
}

engine::Button* AdUi::Button(Transform* parent, std::string name, std::string caption, Vector2 anchor,
                             Vector2 position, Vector2 size, engine::Color colour) {
    GameObject* object = Element(parent, std::move(name), anchor, position, size);
    // This image carries the button's colour, and AdOverlay::Open looks it up to show the ad's
    // picture, so it must stay on the button object itself.
    object->AddComponent<engine::Image>()->color = colour;
    // An empty caption creates no label at all, which leaves the picture button free of text.
    if (!caption.empty()) {
        engine::Text* label = Label(object->transform(), "Label", std::move(caption), {0.5f, 0.5f}, {}, size, 26);
        // The caption is stretched over the button in place of the pinned rectangle Label gave it.
        engine::RectTransform::Ensure(label->gameObject())->Stretch();
    }
    return object->AddComponent<engine::Button>();
}

}  // namespace platform
