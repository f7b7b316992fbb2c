/*
 * Converts lengths between the design space and screen pixels, and switches whole lists of objects
 * or their colliders. The screen size is read afresh on each call, so a stored result goes stale
 * when the screen changes size. Width and height scale separately, so a square keeps its shape
 * only on a 16:9 screen.
 */
#include "device/app_controller_zentra.h"

#include "core/physics/collider_2d.h"
#include "core/scene/game_object.h"
#include "core/system/screen.h"

namespace game {

// On a screen 1920 wide, 320 becomes 320 / 1280 * 1920 = 480.
float AppController_Zentra::getMWidth(float pWidth) {
    return pWidth / kDesignWidth * static_cast<float>(engine::Screen::width());
}
float AppController_Zentra::getMHeight(float pHeight) {
    return pHeight / kDesignHeight * static_cast<float>(engine::Screen::height());
}
// The inverse of getMWidth: 480 on that screen gives 320 again. The screen width must not be zero.
float AppController_Zentra::getRWidth(float pWidth) {
    return pWidth / static_cast<float>(engine::Screen::width()) * kDesignWidth;
}
float AppController_Zentra::getRHeight(float pHeight) {
    return pHeight / static_cast<float>(engine::Screen::height()) * kDesignHeight;
}

void AppController_Zentra::ButtonsOff(const std::vector<engine::Ref<engine::GameObject>>& offButton, bool trueOrFalse) {
    for (const auto& object : offButton)
        if (object) object->SetActive(trueOrFalse);
}

void AppController_Zentra::CollidersOff(const std::vector<engine::Ref<engine::GameObject>>& offCollider,
                                        bool trueOrFalse) {
    for (const auto& object : offCollider) {
        if (!object) continue;
        for (engine::Collider2D* collider : object->GetComponents<engine::Collider2D>()) collider->SetEnabled(trueOrFalse);
    }
}

}  // namespace game
