#pragma once

#include "core/graphics/mesh.h"
#include "core/math/vector3.h"

#include <functional>
#include <memory>

namespace game {

// The paint on a road slab: a dashed centre line down its long axis, on top of the slab.
// One mesh per road, so a road's markings cost one draw.
class LaneMarkings {
public:
    static constexpr float kDash = 3.0f;     // metres of paint ...
    static constexpr float kGap = 4.0f;      // ... then of road
    static constexpr float kWidth = 0.18f;
    static constexpr float kLift = 0.02f;    // above the slab's top, clear of its depth
    static constexpr float kMinRoadWidth = 5.0f;  // narrower roads are one lane: no centre line

    // Whether a dash, from one point to another on the slab's centre line (in the slab's
    // space), is left out, as through a junction.
    using LeaveOut = std::function<bool(engine::Vector3 from, engine::Vector3 to)>;

    // For a slab of `size` centred on its origin; null when the road is too narrow or short.
    static std::shared_ptr<engine::Mesh> Along(engine::Vector3 size, std::shared_ptr<engine::Material> paint,
                                               const LeaveOut& leaveOut = {});
};

}  // namespace game
