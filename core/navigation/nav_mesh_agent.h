#pragma once

#include "core/scene/behaviour.h"
#include "core/navigation/nav_mesh_path.h"
#include "core/math/vector3.h"

#include <memory>

namespace engine {

class NavMesh;

// Plans a route on the loaded level's navigation mesh from its object to a destination and,
// with updatePosition, drives the object along it. The route is planned again when the
// destination moves, the object strays from where the route starts, isStopped changes or
// the level's mesh changes; otherwise the cheap per-frame check leaves it alone.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;            // metres per second along the route
    float stoppingDistance = 0;    // comes to rest this far short of the route's end
    bool isStopped = false;        // holds still; the route is kept
    bool updatePosition = true;    // false: only plans; something else moves the object

    // Plans at once from the object's position. False (and a warning) when there is no route;
    // an unreachable destination still gives the partial route towards it.
    bool SetDestination(Vector3 destination);
    const Vector3& destination() const { return destination_; }
    // Forgets the destination and the route.
    void ResetPath();
    // Moves the object to `position` at once and plans from there.
    void Warp(Vector3 position);

    const NavMeshPath& path() const { return path_; }
    bool hasPath() const { return !path_.corners.empty(); }
    NavMeshPathStatus pathStatus() const { return path_.status; }
    // Along the route from the object's position to its end; infinite when there is no route.
    float remainingDistance() const;

    // Changes smaller than this, in metres, do not call for a new plan.
    static constexpr float kReplanDistance = 0.25f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Plan();
    bool MeshChanged(const std::shared_ptr<NavMesh>& current) const;
    void Advance(float distance);

    Vector3 destination_;
    bool hasDestination_ = false;
    NavMeshPath path_;
    // What the current route was planned from and for.
    Vector3 origin_;
    Vector3 plannedDestination_;
    const NavMesh* plannedMesh_ = nullptr;
    std::weak_ptr<NavMesh> plannedMeshLife_;
    bool plannedStopped_ = false;
};

}  // namespace engine
