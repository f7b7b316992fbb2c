/*
 * Cuts the top face of a water box into equal cells and returns them as a mesh with one part. A
 * helper works out a corner's position, foam and rim flag from its column and row, and the loop
 * over the cells turns four such corners into two triangles.
 */
#include "content/water_surface.h"

#include "core/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

std::shared_ptr<engine::Mesh> WaterSurface::Grid(const VolumeData& volume, const TerrainData* ground,
                                                 std::shared_ptr<engine::Material> material) {
    // Rounding up keeps cells no wider than kCell: 5 m gives 3 columns of about 1.67 m. A volume
    // without width still gets one.
    const int columns = std::max(1, static_cast<int>(std::ceil(volume.size.x / kCell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(volume.size.z / kCell)));
    const float top = volume.size.y / 2, surface = volume.center.y + top;
    const engine::Quaternion turn = engine::Quaternion::Euler(0, volume.yaw, 0);
    auto corner = [&](int column, int row) {
        const Vector3 local{-volume.size.x / 2 + volume.size.x * static_cast<float>(column) / static_cast<float>(columns), top,
                            -volume.size.z / 2 + volume.size.z * static_cast<float>(row) / static_cast<float>(rows)};
        float foam = 0;
        if (ground) {
            // The ground is looked up by world position, while the vertex itself stays in the
            // volume's own space.
            const Vector3 world = volume.center + turn * local;
            // With the surface at 10 and the ground at 9.4 this is 1 - 0.6 / 1.2 = 0.5; ground
            // above the surface is held at 1.
            foam = std::clamp(1 - (surface - ground->SurfaceAt(world.x, world.z)) / kFoamDepth, 0.0f, 1.0f);
        }
        // The rim holds still: where the water meets its bank the edge must not move.
        const bool rim = column == 0 || row == 0 || column == columns || row == rows;
        return engine::Mesh::Vertex{local, Vector3::up(), {foam, rim ? 1.0f : 0.0f}};
    };
    engine::Mesh::Part part;
    part.material = std::move(material);
    part.vertices.reserve(static_cast<size_t>(columns) * rows * 6);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Neighbouring cells work out a shared corner from the same column and row, so their
            // edges meet exactly.
            const auto a = corner(column, row), b = corner(column, row + 1), c = corner(column + 1, row + 1),
                       d = corner(column + 1, row);
            // Corners a → b → c turn so that their cross product points up: the side that is seen.
            part.vertices.insert(part.vertices.end(), {a, b, c, a, c, d});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->parts.push_back(std::move(part));
    return mesh;
}

}  // namespace game
