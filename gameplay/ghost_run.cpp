/*
 * Builds a see-through copy of the vehicle's enabled meshes and moves it along a recorded track
 * while the level plays. Summon assembles the copy and hands it the level, the track and a start
 * time. From then on Update turns the game time into seconds since that start, asks the track for
 * the pose, fades the shared material by the distance to the player's vehicle and looks for newly
 * reached zones. Pose and splits both count from the same start time, so changing it shifts them
 * together.
 */
#include "gameplay/ghost_run.h"

#include "core/flow/time.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "core/scene/game_object.h"
#include "core/scene/transform.h"
#include "core/ui/text.h"
#include "core/ui/ui_palette.h"
#include "gameplay/level_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

GhostRun* GhostRun::Summon(LevelController& level, GhostTrack track, double startedAt) {
    engine::GameObject* vehicle = level.vehicleObj.get();
    // Checked before anything is created, so a refused summon leaves no object behind.
    if (!vehicle || track.empty()) return nullptr;
    // Under the level's own object, so that it goes with the level scene.
    engine::GameObject* root = engine::GameObject::Create(kObjectName, level.transform());
    engine::Transform* at = root->transform();
    // The root takes the vehicle's pose before the parts are added: they are set in world space as
    // its children, so they keep their places on the vehicle when Update moves the root.
    at->SetPositionAndRotation(vehicle->transform()->position(), vehicle->transform()->rotation());
    auto glass = std::make_shared<engine::Material>("Ghost");
    glass->color = kTint;
    glass->transparent = true;
    for (const engine::MeshRenderer* shape : vehicle->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!shape->enabled()) continue;
        engine::Transform* from = shape->transform();
        engine::GameObject* copy = engine::GameObject::Create(shape->gameObject()->name(), at);
        copy->transform()->SetPositionAndRotation(from->position(), from->rotation());
        // The copies hang directly under the root, without the parents in between, so the whole
        // accumulated scale goes into the local one.
        copy->transform()->SetLocalScale(from->lossyScale());
        auto* look = copy->AddComponent<engine::MeshRenderer>();
        look->primitive = shape->primitive;
        look->meshName = shape->meshName;
        look->mesh = shape->mesh;
        // One see-through tint over every part, so the ghost reads as one shape, not as a bus.
        const size_t parts = std::max<size_t>({shape->materials.size(), shape->mesh ? shape->mesh->parts.size() : 0, 1});
        // One slot for each mesh part or original material, whichever is more, and at least one: 3
        // parts with 1 material get 3 slots.
        look->materials.assign(parts, glass);
        look->castShadows = false;
        look->receiveShadows = false;
    }
    auto* ghost = root->AddComponent<GhostRun>();
    ghost->level_ = &level;
    ghost->glass_ = glass;
    ghost->track_ = std::move(track);
    ghost->startedAt_ = startedAt;
    // Needs the four fields above, so it comes last.
    ghost->Update();  // on its path from the first frame
    return ghost;
}

void GhostRun::Update() {
    const double now = engine::Time::timeAsDouble();
    const ReplayPose pose = track_.PoseAt(now - startedAt_);
    transform()->SetPositionAndRotation(pose.position, pose.rotation);
    const LevelController* level = level_.get();
    if (glass_ && level && level->vehicleObj)
        glass_->color.a = AlphaAt((pose.position - level->vehicleObj->transform()->position()).magnitude());
    ShowSplits(now);
}

// Linear between the two distances and flat outside them: at 10 m clear is (10 - 4) / 12 = 0.5,
// giving 0.12 + 0.28 * 0.5 = 0.26.
float GhostRun::AlphaAt(float metres) {
    const float clear = std::clamp((metres - kNearMetres) / (kClearMetres - kNearMetres), 0.0f, 1.0f);
    return kNearAlpha + (kTint.a - kNearAlpha) * clear;
}

engine::Color GhostRun::SplitColour(double split) {
    const double tenths = std::round(split * 10);
    return tenths < 0 ? engine::UiPalette::kSuccess : tenths > 0 ? engine::UiPalette::kDanger : engine::UiPalette::kText;
}

void GhostRun::ShowSplits(double now) {
    LevelController* level = level_.get();
    if (!level) return;
    const std::vector<double>& reached = level->zonesReachedAt();
    // Catches up on zones reached since the last call. When several come at once the last one with
    // a recorded time stays on the label; a zone without one is passed over for good.
    while (zonesSeen_ < reached.size()) {
        const size_t zone = zonesSeen_++;
        const std::optional<double> split = track_.SplitAt(zone, reached[zone] - startedAt_);
        if (!split) continue;
        shownSplit_ = split;
        splitShownAt_ = now;
        if (engine::Text* label = level->ghostSplitText.get()) {
            label->text = GhostTrack::SplitText(*split);
            label->color = SplitColour(*split);
        }
        if (level->ghostSplit) level->ghostSplit->SetActive(true);
    }
    // Each new split renews splitShownAt_, so a figure replacing another gets its full time.
    if (shownSplit_ && now - splitShownAt_ >= kSplitSeconds) {
        shownSplit_.reset();
        if (level->ghostSplit) level->ghostSplit->SetActive(false);
    }
}

}  // namespace game
