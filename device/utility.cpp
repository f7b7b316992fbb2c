/*
 * Polls the touch input and answers whether, where and on which 2D collider a single finger
 * tapped. Tap tests pass through SingleTouchBegan, then TouchWorldPoint, then a physics point
 * test, so callers must ask on the frame the touch begins. The last results are static and shared
 * by all callers.
 */
#include "device/utility.h"

#include "core/graphics/camera.h"
#include "core/physics/collider_2d.h"
#include "core/scene/game_object.h"
#include "core/input/input.h"
#include "core/system/logger.h"
#include "core/physics/physics_2d.h"
#include "core/assets/sprite_library.h"
#include "core/graphics/sprite_renderer.h"

namespace game {

bool Utility::isTouched() { return engine::Input::touchCount() == 1; }

bool Utility::SingleTouchBegan() {
    // The count is tested first, so GetTouch(0) is reached only when a touch exists.
    return isTouched() && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool Utility::isTouchedDown() { return SingleTouchBegan(); }

engine::Vector3 Utility::touchPosition() {
    // Zero is also a valid screen position, so callers that must tell the two apart need to check
    // for a touch themselves.
    if (engine::Input::touchCount() == 0) return engine::Vector3::zero();
    const engine::Vector2 position = engine::Input::GetTouch(0).position;
    return {position.x, position.y, 0};
}

engine::Vector3 Utility::getPositionVector3(bool isDown) {
    if (isDown ? isTouched() : SingleTouchBegan()) return touchPosition();
    return engine::Vector3::zero();
}

bool Utility::TouchWorldPoint(engine::Vector2& point) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Logger::Warning("Utility: no main camera to place the touch in the world");
        return false;
    }
    // Without a touch this would convert the zero position, so callers test for a touch first. On
    // failure above, `point` is left as it was.
    const engine::Vector3 world = camera->ScreenToWorldPoint(touchPosition());
    point = {world.x, world.y};
    return true;
}

engine::Vector2 Utility::getPositionVector2() {
    engine::Vector2 point;
    // Without a single touch or a main camera the previous point is returned, so the last position
    // outlives the touch.
    if (isTouched() && TouchWorldPoint(point)) vector2D_getPositonVector2 = point;
    return vector2D_getPositonVector2;
}

engine::Vector2 Utility::getDeltaPositionVector2() { return vector2D_getDeltaPositonVector2; }

engine::TouchPhase Utility::getTouched_Phase2D(int touchedIndex) {
    // The index is not checked against the touch count here; the caller must pass an existing
    // touch.
    touchPhase = engine::Input::GetTouch(touchedIndex).phase;
    return touchPhase;
}

bool Utility::isClicked_2D(const engine::Collider2D* collider2D, uint32_t detectedLayer) {
    engine::Vector2 point;
    // The null test comes first because a point test that finds nothing could otherwise equal a
    // null collider. Each call overwrites `status`, with false too.
    status = collider2D && SingleTouchBegan() && TouchWorldPoint(point) &&
             engine::Physics2D::OverlapPoint(point, detectedLayer) == collider2D;
    return status;
}

bool Utility::isClicked_2D(const engine::Collider2D* collider2D) {
    return isClicked_2D(collider2D, engine::Physics2D::kAllLayers);
}

engine::Collider2D* Utility::isClicked_2D() {
    engine::Vector2 point;
    // Unlike the overloads above, this one leaves `status` alone.
    if (!SingleTouchBegan() || !TouchWorldPoint(point)) return nullptr;
    return engine::Physics2D::OverlapPoint(point);
}

void Utility::ChangeSprite(engine::SpriteRenderer* spriteRenderer, const std::string& spriteAddress) {
    if (!spriteRenderer) {
        engine::Logger::Error("ChangeSprite: no sprite renderer to give '" + spriteAddress + "'");
        return;
    }
    auto picture = engine::SpriteLibrary::Load(spriteAddress);
    if (!picture) {
        engine::Logger::Error("ChangeSprite: keeping '" + spriteRenderer->spriteName + "' on " +
                              spriteRenderer->gameObject()->name() + ", '" + spriteAddress + "' has no picture");
        return;
    }
    // Picture and name change together, so the name logged above on a failed load matches the
    // picture being kept.
    spriteRenderer->sprite = std::move(picture);
    spriteRenderer->spriteName = spriteAddress;
}

engine::Routine Utility::Waiting(float time) { co_await engine::Seconds(time); }

}  // namespace game
