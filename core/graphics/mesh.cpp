/*
 * Measures a mesh by walking its parts on every call and keeps no result, so asking often costs a
 * walk each time.
 */
#include "core/graphics/mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

Bounds Mesh::bounds() const {
    constexpr float kBig = std::numeric_limits<float>::max();
    Vector3 lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    bool any = false;
    for (const Part& part : parts)
        for (const Vertex& v : part.vertices) {
            any = true;
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
    // With no corner, lo and hi are still inside out and hi - lo would overflow to minus infinity.
    if (!any) return {};
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

size_t Mesh::triangleCount() const {
    size_t count = 0;
    for (const Part& part : parts) count += part.vertices.size() / 3;
    return count;
}

}  // namespace engine
