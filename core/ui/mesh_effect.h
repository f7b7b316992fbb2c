#pragma once

#include "core/scene/behaviour.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

// One vertex of an interface graphic's mesh: position in interface units (y up), 8-bit RGBA
// colour and texture coordinates.
struct UIVertex {
    Vector3 position;
    uint8_t color[4] = {255, 255, 255, 255};
    Vector2 uv0;
};

// A component beside a graphic (label, image) that rewrites the graphic's vertices each time
// they are built, before they are drawn.
class MeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

}  // namespace engine
