/*
 * Looks up the installed mesh on each call and forwards the query to it; the local shared_ptr
 * keeps that mesh alive until the query returns.
 */
#include "core/navigation/nav_mesh_query.h"

#include "core/navigation/navigation.h"

namespace engine {

bool NavMeshQuery::CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path) {
    auto mesh = Navigation::Current();
    if (!mesh) {
        path.Clear();
        Navigation::WarnNoMesh("NavMeshQuery::CalculatePath");
        return false;
    }
    return mesh->CalculatePath(start, end, path);
}

bool NavMeshQuery::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) {
    auto mesh = Navigation::Current();
    if (!mesh) {
        // hit is left as the caller passed it.
        Navigation::WarnNoMesh("NavMeshQuery::SamplePosition");
        return false;
    }
    return mesh->SamplePosition(point, maxDistance, hit);
}

}  // namespace engine
