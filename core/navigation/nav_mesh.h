#pragma once

#include "core/navigation/nav_mesh_build_settings.h"
#include "core/navigation/nav_mesh_path.h"
#include "core/navigation/nav_mesh_source.h"
#include "core/math/vector3.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// A single-tile Recast/Detour navigation mesh over a road network. Build touches nothing
// shared, so scenes build theirs on worker threads; queries may come from any thread.
class NavMesh {
public:
    // Returns null, logs and fills *error (when given) if the source is empty, the settings
    // are unusable or Recast/Detour fail.
    static std::shared_ptr<NavMesh> Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                          std::string* error = nullptr);
    // The mesh of a Detour tile NavMeshBuilder packed (kept in a baked mesh file), for the
    // settings it was built with. Fails like Build when Detour refuses the data.
    static std::shared_ptr<NavMesh> FromTile(const std::vector<unsigned char>& tile, const NavMeshBuildSettings& settings,
                                             std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Corners from start to end. An unreachable end gives PathPartial ending at the reachable
    // point closest to it; a start or end with no mesh near it, or no route, gives
    // PathInvalid and no corners.
    NavMeshPathStatus CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const;
    // True for a complete or partial route.
    bool CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path) const;
    // The closest point on the mesh within maxDistance of point.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const;

    int PolygonCount() const { return polygonCount_; }
    // Extent of the polygons' vertices.
    Vector3 BoundsMin() const { return boundsMin_; }
    Vector3 BoundsMax() const { return boundsMax_; }
    const NavMeshBuildSettings& Settings() const { return settings_; }

private:
    struct DetourDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    explicit NavMesh(const NavMeshBuildSettings& settings);
    static std::shared_ptr<NavMesh> Failed(const std::string& text, std::string* error);
    // Half size of the box searched around a path end for the mesh.
    Vector3 SnapExtents() const;

    NavMeshBuildSettings settings_;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    // dtNavMeshQuery keeps its search nodes inside, so one query runs at a time.
    mutable std::mutex queryMutex_;
    int polygonCount_ = 0;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
};

}  // namespace engine
