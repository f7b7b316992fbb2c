#pragma once

#include "core/scene/behaviour.h"
#include "core/flow/event.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <vector>

namespace platform {

class WaypointPath;

// Walks its object through the points of a WaypointPath at `speed`, turning to face the way
// it goes. Moves in Update on game time, so a time scale of 0 holds it. While it walks, the
// object's MoveAnimationSwitch (on it or a child) is on; paused, stopped or done, it is off.
class PathFollower : public engine::Behaviour {
public:
    float speed = 1.4f;            // metres per second
    float rotationSpeed = 360.0f;  // degrees per second

    // Stops any walk in progress.
    void AssignPath(WaypointPath* path);
    WaypointPath* path() const { return path_.get(); }

    // Walks from where the object stands to the first point and on to the last. False, with
    // an error logged, when no path is assigned or it has no points.
    bool StartFollowing();
    void StopFollowing();
    void Pause();
    void Resume();
    bool isFollowing() const { return following_; }  // also while paused
    bool isPaused() const { return paused_; }
    // Index of the point being walked to.
    int nextWaypoint() const { return static_cast<int>(next_); }

    // Once per point, in order, when the object gets there; the last one just before
    // onPathCompleted.
    engine::Event<int> onWaypointReached;
    engine::Event<> onPathCompleted;

    void OnEnable() override { RefreshSwitch(); }
    void OnDisable() override { RefreshSwitch(); }
    void Update() override;

private:
    void RefreshSwitch();
    void TurnTowards(const engine::Vector3& direction, float deltaTime);

    engine::Ref<WaypointPath> path_;
    std::vector<engine::Vector3> points_;  // taken at StartFollowing
    size_t next_ = 0;
    bool following_ = false;
    bool paused_ = false;
    uint32_t walk_ = 0;  // counts walks, so a listener that stops or restarts is noticed
};

}  // namespace platform
