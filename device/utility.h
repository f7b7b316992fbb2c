#pragma once

#include "core/flow/routine.h"
#include "core/input/touch.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <string>

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Single-touch helpers for scene code (a single touch: exactly one finger on the screen),
// with what they last saw kept class-wide.
class Utility {
public:
    static inline bool status = false;  // the last tap test's result
    static inline engine::TouchPhase touchPhase = engine::TouchPhase::Began;
    static inline engine::Vector2 previousPositionVector2;
    static inline int64_t previousTimeInMilliSeconds = 0;
    static inline engine::Vector2 vector2D_getPositonVector2;       // a single touch's last world position
    static inline engine::Vector2 vector2D_getDeltaPositonVector2;  // a stored movement, never updated

    static bool isTouched();
    static bool isTouchedDown();
    // The first touch's screen position (x, y, 0); zero without a touch.
    static engine::Vector3 touchPosition();
    // isDown: on any single touch; else only on one that has just begun; otherwise zero.
    static engine::Vector3 getPositionVector3(bool isDown);
    static engine::Vector2 getPositionVector2();
    static engine::Vector2 getDeltaPositionVector2();
    static engine::TouchPhase getTouched_Phase2D(int touchedIndex);

    // Whether a single touch has just begun on `collider2D` (the 2D point test at the touch's
    // world position through the main camera, among the layers of `detectedLayer`); kept in
    // `status` too.
    static bool isClicked_2D(const engine::Collider2D* collider2D, uint32_t detectedLayer);
    static bool isClicked_2D(const engine::Collider2D* collider2D);
    // The 2D collider under a single touch that has just begun, else none.
    static engine::Collider2D* isClicked_2D();

    // Gives the renderer the picture at resource path `spriteAddress`; a path with no picture
    // is logged and the renderer keeps the one it has.
    static void ChangeSprite(engine::SpriteRenderer* spriteRenderer, const std::string& spriteAddress);
    static engine::Routine Waiting(float time);

private:
    static bool SingleTouchBegan();
    // The first touch's point in the world through the main camera; nothing without one.
    static bool TouchWorldPoint(engine::Vector2& point);
};

}  // namespace game
