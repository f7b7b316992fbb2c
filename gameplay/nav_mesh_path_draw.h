#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/first_instance_wins.h"
#include "core/graphics/line_renderer.h"
#include "core/navigation/nav_mesh_agent.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"

#include <vector>

namespace game {

// The guidance line: rides on the vehicle, lets the navigation agent on its object plan the
// route to the target every frame, and redraws the line through the route's corners at most
// once per second of game time. Off the road, where the agent finds no route, the line runs
// from the vehicle to the nearest point of the navigation mesh (within kOffRoadReach) and on
// along the route from there: a lost player sees the way back.
class NavMeshPathDraw : public engine::Behaviour, public engine::FirstInstanceWins<NavMeshPathDraw> {
public:
    engine::Ref<engine::Transform> target;  // where the line leads

    static constexpr float kLineWidth = 5;       // world units, start and end
    static constexpr float kRedrawInterval = 1;  // game seconds
    static constexpr float kOffRoadReach = 80;   // metres from the vehicle to look for a road

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeTarget(engine::Transform* t);

private:
    void Redraw();
    std::vector<engine::Vector3> RouteFromOffTheRoad() const;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::LineRenderer> lineRenderer;
    float drawPathTimer = 0;  // game seconds since the last redraw
};

}  // namespace game
