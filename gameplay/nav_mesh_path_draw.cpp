/*
 * Draws a line from the vehicle to the target along the navigation mesh. Start attaches the object
 * to the vehicle and gathers the agent and line renderer, so the level's vehicle and target must
 * be known by then. Update feeds the target to the agent each frame, and a timer decides when
 * Redraw copies the route into the line.
 */
#include "gameplay/nav_mesh_path_draw.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/navigation/nav_mesh.h"
#include "core/navigation/navigation.h"
#include "core/flow/time.h"
#include "gameplay/level_guidance.h"

namespace game {

using engine::Logger;

void NavMeshPathDraw::Awake() { ClaimInstance(engine::Duplicate::Stays); }

void NavMeshPathDraw::Start() {
    m_Transform = transform();
    if (engine::GameObject* vehicle = LevelGuidance::vehicleObj.get()) {
        m_Transform->SetParent(vehicle->transform());
        m_Transform->SetLocalPosition(engine::Vector3::zero());
        m_Transform->SetLocalRotation(engine::Quaternion::identity());
    } else {
        Logger::Error("NavMeshPathDraw '" + gameObject()->name() + "': the level has no vehicle to ride on");
    }
    agent = GetComponent<engine::NavMeshAgent>();
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (!agent || !lineRenderer) {
        Logger::Error("NavMeshPathDraw '" + gameObject()->name() + "' needs a NavMeshAgent and a LineRenderer on its object");
        // Disabling the component keeps Update from using the missing agent or line renderer.
        SetEnabled(false);
        return;
    }
    lineRenderer->startWidth = kLineWidth;
    lineRenderer->endWidth = kLineWidth;
    // Replaces whatever target was set earlier, so ChangeTarget has a lasting effect once Start
    // has run.
    target = LevelGuidance::navarget;
    agent->SetEnabled(true);
    if (target) agent->SetDestination(target->position());
}

void NavMeshPathDraw::Update() {
    // Sent again each frame, so a moving target or a new one from ChangeTarget needs no further
    // call.
    if (target) agent->SetDestination(target->position());
    // A driven agent walks its object along the route; the line must start at the vehicle.
    m_Transform->SetLocalPosition(engine::Vector3::zero());
    drawPathTimer += engine::Time::deltaTime();
    // With frames of 0.4 s the timer reads 0.4, 0.8, 1.2 and the third frame redraws; the extra
    // 0.2 is dropped.
    if (drawPathTimer > kRedrawInterval) {
        Redraw();
        drawPathTimer = 0;
    }
}

void NavMeshPathDraw::ChangeTarget(engine::Transform* t) { target = t; }

void NavMeshPathDraw::Redraw() {
    lineRenderer->SetPositions(agent->hasPath() ? agent->path().corners : RouteFromOffTheRoad());
}

// An empty result leaves the line without points, as when there is no mesh, no target or no road
// in reach.
std::vector<engine::Vector3> NavMeshPathDraw::RouteFromOffTheRoad() const {
    const std::shared_ptr<engine::NavMesh> mesh = engine::Navigation::Current();
    if (!mesh || !target) return {};
    const engine::Vector3 from = m_Transform->position();
    engine::Vector3 onRoad;
    if (!mesh->SamplePosition(from, kOffRoadReach, onRoad)) return {};
    std::vector<engine::Vector3> route;
    // A partial path is kept; an invalid one shrinks to the nearest road point, leaving a single
    // segment from the vehicle.
    if (mesh->CalculatePath(onRoad, target->position(), route) == engine::NavMeshPathStatus::PathInvalid) route = {onRoad};
    route.insert(route.begin(), from);
    return route;
}

}  // namespace game
