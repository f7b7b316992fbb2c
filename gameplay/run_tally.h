#pragma once

#include "core/scene/behaviour.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <map>

namespace engine {
class Collider;
class GameObject;
struct Collision;
}  // namespace engine

namespace game {

// What a run's driving was like, kept on the player's vehicle for the result screen's stars:
// how often it hit something (a barrier, a fence, a lamp post it knocked over, a house) and
// how far it drove off the road (over the terrain rather than the road surface).
class RunTally : public engine::Behaviour {
public:
    // A touch slower than this is a graze of the kind a careful driver makes, not a hit.
    static constexpr float kHitSpeed = 1.0f;  // m/s
    // The same object again within this time is the same hit (contact jitter, a scrape).
    static constexpr float kSameHitSeconds = 1.5f;
    // How far below the vehicle's middle the ground is looked for.
    static constexpr float kGroundReach = 4.0f;
    // A longer move within one step is the vehicle put back on the road, not driving.
    static constexpr float kLongestStep = 3.0f;

    uint32_t groundLayers = 0;  // what the vehicle drives on: touching it is no hit
    int offRoadLayer = -1;      // of the ground layers, the one that is not road

    int hits() const { return hits_; }
    float offRoadMetres() const { return offRoadMetres_; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void CountHit(const engine::GameObject* what);

    int hits_ = 0;
    float offRoadMetres_ = 0;
    engine::Vector3 last_;
    std::map<const engine::GameObject*, float> lastHitAt_;  // game clock of each object's last hit
};

}  // namespace game
