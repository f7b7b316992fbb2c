#pragma once

#include "core/scene/component.h"
#include "core/math/vector3.h"

#include <vector>

namespace platform {

// An ordered route of world positions. Either set in code, or taken from the object's child
// transforms, in sibling order, the first time the points are asked for (at the latest, Start).
class WaypointPath : public engine::Component {
public:
    void SetPoints(std::vector<engine::Vector3> points);
    const std::vector<engine::Vector3>& Points();
    // Along the points, first to last.
    float Length();

    void Start() override { Points(); }

private:
    std::vector<engine::Vector3> points_;
    bool resolved_ = false;
};

}  // namespace platform
