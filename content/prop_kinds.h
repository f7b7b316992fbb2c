#pragma once

#include "core/graphics/mesh_renderer.h"
#include "core/math/vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// What each kind of roadside prop looks like and how the vehicle meets it. Knock-over props
// start with trigger colliders (their prop component makes them solid on impact); fixed props
// are solid and cut holes in the navigation mesh.
struct PropKind {
    std::string name;
    engine::PrimitiveKind primitive;
    engine::Vector3 size;  // metres; the prop stands on its pose
    std::string material;  // a WorldMaterials name
    bool knockOver;
};

const std::vector<PropKind>& PropKinds();
// Null for an unknown name.
const PropKind* FindPropKind(std::string_view name);

}  // namespace game
