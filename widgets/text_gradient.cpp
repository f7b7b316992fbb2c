/*
 * Finds the mesh's extent along the chosen axis, then gives each vertex a blend of the two colours
 * according to its place in that extent.
 */
#include "widgets/text_gradient.h"

#include <algorithm>

namespace game {

void TextGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    // An empty mesh must leave here, since the minimum and maximum iterators are dereferenced
    // below.
    if (!isActiveAndEnabled() || vertices.empty()) return;
    if (GradientType != Type::Vertical && GradientType != Type::Horizontal) return;
    auto coordinate = [this](const engine::UIVertex& v) {
        return GradientType == Type::Vertical ? v.position.y : v.position.x;
    };
    const auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                                 [&](const auto& a, const auto& b) { return coordinate(a) < coordinate(b); });
    const float minimum = coordinate(*low), span = coordinate(*high) - minimum;
    for (engine::UIVertex& vertex : vertices) {
        const float position = span > 0 ? (coordinate(vertex) - minimum) / span : 0.5f;
        // A positive Offset shifts the blend towards EndColor; clamping keeps t within 0..1, so
        // channels stay within 0..255 for the cast.
        const float t = std::clamp(position - Offset, 0.0f, 1.0f);
        for (size_t channel = 0; channel < 4; ++channel) {
            const float end = EndColor[channel], start = StartColor[channel];
            vertex.color[channel] = static_cast<uint8_t>(end + (start - end) * t);
        }
    }
}

}  // namespace game
