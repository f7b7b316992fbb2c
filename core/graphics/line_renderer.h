#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/math/color.h"
#include "core/graphics/material.h"
#include "core/math/vector3.h"

#include <memory>
#include <vector>

namespace engine {

// A strip through a list of points (route previews, parking guides). Points are in world
// space, or in the object's own space when useWorldSpace is off.
class LineRenderer : public ListedBehaviour<LineRenderer> {
public:
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new points start at the origin
    // Out-of-range indices are logged and change nothing.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }
    std::vector<Vector3> WorldPositions() const;

private:
    bool CheckIndex(int index, const char* call) const;
    std::vector<Vector3> positions_;
};

}  // namespace engine
