#pragma once

#include "core/ui/mesh_effect.h"

#include <array>
#include <cstdint>

namespace game {

// Colours a label (or any interface graphic) with a two-colour gradient, bottom to top or
// left to right, replacing each vertex's colour (the label's own colour does not show).
// Where all vertices share the coordinate, there is no span to spread over: every vertex is
// taken to sit half-way, so the graphic shows the middle of the gradient (Offset applied).
class TextGradient : public engine::MeshEffect {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };
    using Color32 = std::array<uint8_t, 4>;

    Type GradientType = Type::Vertical;
    float Offset = 0;
    Color32 StartColor{255, 255, 255, 255};  // top, or right
    Color32 EndColor{0, 0, 0, 255};          // bottom, or left

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace game
