/*
 * Keeps a texture offset and scale per property name. Setters create the record on first use
 * through PlacementOf, while getters use FindPlacement, so reading never adds one.
 */
#include "core/graphics/material.h"

namespace engine {

Material::Placement& Material::PlacementOf(std::string_view property) {
    auto it = placements_.find(property);
    if (it == placements_.end()) it = placements_.emplace(std::string(property), Placement{}).first;
    return it->second;
}

const Material::Placement* Material::FindPlacement(std::string_view property) const {
    auto it = placements_.find(property);
    return it == placements_.end() ? nullptr : &it->second;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) { PlacementOf(property).offset = offset; }
void Material::SetTextureScale(std::string_view property, Vector2 scale) { PlacementOf(property).scale = scale; }

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const Placement* p = FindPlacement(property);
    // A property that was never placed reads as offset zero, and as scale one below, which leaves
    // the texture unshifted and at its own size.
    return p ? p->offset : Vector2::zero();
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const Placement* p = FindPlacement(property);
    return p ? p->scale : Vector2::one();
}

}  // namespace engine
