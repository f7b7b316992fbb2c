#pragma once

#include "core/scene/ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Sizes between the 1280 x 720 design resolution and the screen, and showing or hiding a
// list of objects at once.
class AppController_Zentra {
public:
    static constexpr float kDesignWidth = 1280;
    static constexpr float kDesignHeight = 720;

    bool adShowing = false;

    static float getMWidth(float pWidth);
    static float getMHeight(float pHeight);
    static float getRWidth(float pWidth);
    static float getRHeight(float pHeight);
    static void ButtonsOff(const std::vector<engine::Ref<engine::GameObject>>& offButton, bool trueOrFalse);
    // Enables (true) or disables (false) the 2D colliders of every object of the list.
    static void CollidersOff(const std::vector<engine::Ref<engine::GameObject>>& offCollider, bool trueOrFalse);
};

}  // namespace game
