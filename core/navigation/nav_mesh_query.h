#pragma once

#include "core/navigation/nav_mesh_path.h"
#include "core/math/vector3.h"

namespace engine {

// Queries on the loaded level's navigation mesh (Navigation::Current()), for game code.
// With no mesh loaded they fail: the path is cleared, a warning is logged once.
class NavMeshQuery {
public:
    // True for a complete or partial route; see NavMesh::CalculatePath.
    static bool CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path);
    // The closest point on the mesh within maxDistance of point.
    static bool SamplePosition(Vector3 point, float maxDistance, Vector3& hit);
};

}  // namespace engine
