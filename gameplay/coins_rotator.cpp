/*
 * Caches the object's direct children once at start, then turns each one still referenced about
 * its vertical axis, scaled by frame time.
 */
#include "gameplay/coins_rotator.h"

#include "core/flow/time.h"
#include "core/scene/transform.h"

namespace game {

void CoinsRotator::Start() {
    coins.clear();
    for (engine::Transform* child : transform()->children()) coins.emplace_back(child);
}

void CoinsRotator::Update() {
    const float degrees = kDegreesPerSecond * engine::Time::deltaTime();
    for (const auto& coin : coins)
        if (coin) coin->Rotate({0, degrees, 0});
}

}  // namespace game
