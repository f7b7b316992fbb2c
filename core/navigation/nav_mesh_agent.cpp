/*
 * Keeps a route from the object to its destination and moves the object along it. Plan records the
 * position, destination, mesh and stop flag it worked from; SetDestination and Update compare the
 * present state with that record and plan again only when it has drifted. Advance trims the route
 * from the front, so its first corner stays on the object. Disabling drops the route but keeps the
 * destination, and enabling plans it afresh.
 */
#include "core/navigation/nav_mesh_agent.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/navigation/navigation.h"
#include "core/flow/time.h"

#include <algorithm>
#include <limits>
#include <string>

namespace engine {

bool NavMeshAgent::SetDestination(Vector3 destination) {
    destination_ = destination;
    hasDestination_ = true;
    auto mesh = Navigation::Current();
    // The comparison is with the destination last planned for, so small moves add up: three shifts
    // of 0.1 m along one line make 0.3 m and trigger a plan.
    if (!MeshChanged(mesh) && Vector3::Distance(destination, plannedDestination_) <= kReplanDistance &&
        Vector3::Distance(transform()->position(), origin_) <= kReplanDistance)
        return hasPath();
    if (Plan()) return true;
    if (!mesh) {
        Navigation::WarnNoMesh("NavMeshAgent");
    } else {
        Logger::Warning("NavMeshAgent '" + gameObject()->name() + "': no route to (" + std::to_string(destination.x) +
                        ", " + std::to_string(destination.y) + ", " + std::to_string(destination.z) + ")");
    }
    return false;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    path_.Clear();
}

void NavMeshAgent::Warp(Vector3 position) {
    transform()->SetPosition(position);
    if (hasDestination_) Plan();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return std::numeric_limits<float>::infinity();
    const auto& corners = path_.corners;
    Vector3 from = transform()->position();
    if (corners.size() == 1) return Vector3::Distance(from, corners[0]);
    float total = 0;
    // Corner 0 is where the route starts, so the sum begins with the leg from the object to corner
    // 1.
    for (size_t i = 1; i < corners.size(); ++i) {
        total += Vector3::Distance(from, corners[i]);
        from = corners[i];
    }
    return total;
}

void NavMeshAgent::OnEnable() {
    if (hasDestination_) Plan();
}

void NavMeshAgent::OnDisable() { path_.Clear(); }

void NavMeshAgent::Update() {
    if (!hasDestination_) return;
    auto mesh = Navigation::Current();
    // One rule serves both kinds of agent: a driven agent keeps the route's start on itself,
    // so only a vehicle moved by something else (or a teleport) strays from it.
    if (MeshChanged(mesh) || isStopped != plannedStopped_ ||
        Vector3::Distance(transform()->position(), origin_) > kReplanDistance)
        Plan();
    if (updatePosition && !isStopped && hasPath()) Advance(speed * Time::deltaTime());
}

bool NavMeshAgent::Plan() {
    auto mesh = Navigation::Current();
    // The record is written even when planning fails, so Update does not repeat the same failing
    // search each frame.
    origin_ = transform()->position();
    plannedDestination_ = destination_;
    plannedMesh_ = mesh.get();
    plannedMeshLife_ = mesh;
    plannedStopped_ = isStopped;
    if (!mesh) {
        path_.Clear();
        return false;
    }
    return mesh->CalculatePath(origin_, destination_, path_);
}

bool NavMeshAgent::MeshChanged(const std::shared_ptr<NavMesh>& current) const {
    // The weak pointer tells a new mesh that happens to reuse a freed one's address.
    return current.get() != plannedMesh_ || (plannedMesh_ && plannedMeshLife_.expired());
}

void NavMeshAgent::Advance(float distance) {
    // With 10 m left and a stopping distance of 2 m, at most 8 m are covered; a zero or negative
    // step leaves the agent where it is.
    float step = std::min(distance, remainingDistance() - stoppingDistance);
    if (!(step > 0)) return;
    auto& corners = path_.corners;
    Vector3 position = transform()->position();
    size_t next = 1;
    while (step > 0 && next < corners.size()) {
        float leg = Vector3::Distance(position, corners[next]);
        if (leg <= step) {
            position = corners[next++];
            step -= leg;
        } else {
            position = Vector3::MoveTowards(position, corners[next], step);
            step = 0;
        }
    }
    // Passed corners go; the route starts where the agent stands.
    corners.erase(corners.begin() + 1, corners.begin() + static_cast<std::ptrdiff_t>(next));
    // Reaching the last corner erases all but the first; a second one at the same place keeps a
    // two-corner route with zero distance left.
    if (corners.size() == 1 && next > 1) corners.push_back(position);
    corners[0] = position;
    origin_ = position;
    transform()->SetPosition(position);
}

}  // namespace engine
