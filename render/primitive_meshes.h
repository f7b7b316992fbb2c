#pragma once

#include "core/graphics/mesh_renderer.h"
#include "core/graphics/terrain_data.h"
#include "render/mesh_data.h"

namespace render {

// The built-in shapes, centred on the origin: a box and a plane one unit across (the
// plane lies flat, facing +y), a sphere one unit across, and a cylinder and a capsule one
// unit across and two tall, as the component engines make them.
class PrimitiveMeshes {
public:
    static MeshData Build(engine::PrimitiveKind kind);
    static MeshData Box();
    static MeshData Plane();
    static MeshData Cylinder(int segments = 16);
    static MeshData Sphere(int segments = 16, int rings = 10);
    static MeshData Capsule(int segments = 16, int rings = 10);
    // Corner heights on a grid from the origin along +x and +z; uv spans 0..1 across it.
    static MeshData Terrain(const engine::TerrainData& data);
};

}  // namespace render
