#pragma once

#include "core/math/color.h"
#include "core/ui/text.h"
#include "core/math/vector2.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Texture;
class Texture2D;
class GameObject;
class Transform;
}  // namespace engine

namespace platform {

// The few UI pieces the networks' own screens (overlays, banners, consent form, debugger)
// are made of; they sit on root canvases above every canvas of the game.
class AdUi {
public:
    static constexpr int kBannerSortingOrder = 30000;
    static constexpr int kOverlaySortingOrder = 30010;

    // A root object with a canvas at `sortingOrder`, kept alive across scene loads.
    // A decoded picture as the UI draws it (rows from the bottom).
    static std::shared_ptr<engine::Texture> TextureOf(const engine::Texture2D& picture, std::string name);
    static engine::GameObject* RootCanvas(std::string name, int sortingOrder);
    static engine::GameObject* Element(engine::Transform* parent, std::string name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size);
    // A whole-parent rectangle of one colour that catches the presses meant for what lies below.
    static engine::GameObject* Backdrop(engine::Transform* parent, std::string name, engine::Color colour);
    static engine::Text* Label(engine::Transform* parent, std::string name, std::string text, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, int fontSize);
    static engine::Button* Button(engine::Transform* parent, std::string name, std::string caption,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color colour);
};

}  // namespace platform
