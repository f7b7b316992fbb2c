/*
 * Sets its object's position kHeight above the vehicle each frame and leaves its rotation alone.
 */
#include "gameplay/mini_map_cam.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "gameplay/level_guidance.h"

namespace game {

void MiniMapCam::Start() {
    m_Transform = transform();
    // A player assigned beforehand is kept when the level names no vehicle; without either, Update
    // does nothing.
    if (engine::GameObject* vehicle = LevelGuidance::vehicleObj.get()) player = vehicle->transform();
    if (!player) engine::Logger::Error("MiniMapCam '" + gameObject()->name() + "': the level has no vehicle to follow");
}

void MiniMapCam::Update() {
    if (!player) return;
    pos = player->position();
    pos.y += kHeight;
    m_Transform->SetPosition(pos);
}

}  // namespace game
