/*
 * Turns a packed Detour tile into a queryable mesh and answers route and nearest-point questions
 * on it. Build obtains the tile from NavMeshBuilder and passes it to FromTile, which sets up the
 * Detour mesh, then the query object that points into it, then the polygon count and bounds. After
 * that only the query object's search state changes, so each query takes queryMutex_ around its
 * Detour calls. Failures in building or loading go through Failed, which logs, fills the optional
 * error and yields null.
 */
#include "core/navigation/nav_mesh.h"

#include "core/system/logger.h"
#include "core/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 1024;
constexpr int kQueryNodes = 4096;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavMesh::DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMesh::NavMesh(const NavMeshBuildSettings& settings) : settings_(settings) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                        std::string* error) {
    const NavMeshBuilder::Tile tile = NavMeshBuilder::Build(source, settings);
    if (tile.data.empty()) return Failed("NavMesh build failed: " + tile.error, error);
    std::shared_ptr<NavMesh> mesh = FromTile(tile.data, settings, error);
    if (mesh)
        Logger::Info("NavMesh: built " + std::to_string(mesh->polygonCount_) + " polygons from " +
                     std::to_string(source.TriangleCount()) + " triangles over " + std::to_string(tile.cellsWide) +
                     " x " + std::to_string(tile.cellsDeep) + " cells");
    return mesh;
}

std::shared_ptr<NavMesh> NavMesh::FromTile(const std::vector<unsigned char>& tileData, const NavMeshBuildSettings& settings,
                                           std::string* error) {
    // Detour's init reads a dtMeshHeader from the front of the data, so anything shorter must be
    // refused before that.
    if (tileData.size() < sizeof(dtMeshHeader)) return Failed("NavMesh load failed: the tile is too short", error);
    // Detour patches links into the data it is given, so it gets a copy of its own.
    const int dataSize = static_cast<int>(tileData.size());
    // DT_TILE_FREE_DATA makes Detour release this block with dtFree, so it has to come from
    // dtAlloc rather than from a vector or new.
    auto* data = static_cast<unsigned char*>(dtAlloc(tileData.size(), DT_ALLOC_PERM));
    if (!data) return Failed("NavMesh load failed: no memory for the tile", error);
    std::copy(tileData.begin(), tileData.end(), data);
    std::shared_ptr<NavMesh> navMesh(new NavMesh(settings));
    navMesh->mesh_.reset(dtAllocNavMesh());
    if (!navMesh->mesh_ || dtStatusFailed(navMesh->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh owns the data only once init succeeded
        return Failed("NavMesh load failed: initialising the Detour mesh failed", error);
    }
    // The query keeps a raw pointer to the mesh. query_ is declared after mesh_, so it is
    // destroyed first and does not outlive what it points to.
    navMesh->query_.reset(dtAllocNavMeshQuery());
    if (!navMesh->query_ || dtStatusFailed(navMesh->query_->init(navMesh->mesh_.get(), kQueryNodes)))
        return Failed("NavMesh load failed: initialising the Detour query failed", error);
    navMesh->filter_ = std::make_unique<dtQueryFilter>();

    const dtNavMesh& mesh = *navMesh->mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile->header || tile->header->polyCount == 0 || tile->header->vertCount == 0)
        return Failed("NavMesh load failed: the tile has no polygons", error);
    navMesh->polygonCount_ = tile->header->polyCount;
    Vector3 lo{tile->verts[0], tile->verts[1], tile->verts[2]};
    Vector3 hi = lo;
    for (int i = 1; i < tile->header->vertCount; ++i) {
        const float* v = &tile->verts[i * 3];
        lo = {std::min(lo.x, v[0]), std::min(lo.y, v[1]), std::min(lo.z, v[2])};
        hi = {std::max(hi.x, v[0]), std::max(hi.y, v[1]), std::max(hi.z, v[2])};
    }
    navMesh->boundsMin_ = lo;
    navMesh->boundsMax_ = hi;
    return navMesh;
}

std::shared_ptr<NavMesh> NavMesh::Failed(const std::string& text, std::string* error) {
    Logger::Error(text);
    if (error) *error = text;
    return nullptr;
}

// With the default settings the horizontal half size is max(2 * 1.0, 4 * 0.3) = 2 m and the
// vertical one 3 m; the cell term takes over when the radius is small against the cells.
Vector3 NavMesh::SnapExtents() const {
    // Wide enough to reach back over the band erosion trims along kerbs.
    float horizontal = std::max(2 * settings_.agentRadius, 4 * settings_.cellSize);
    return {horizontal, settings_.agentHeight, horizontal};
}

NavMeshPathStatus NavMesh::CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const {
    corners.clear();
    if (!Finite(start) || !Finite(end)) return NavMeshPathStatus::PathInvalid;
    const Vector3 snap = SnapExtents();
    const float extents[3] = {snap.x, snap.y, snap.z};
    const float startIn[3] = {start.x, start.y, start.z};
    const float endIn[3] = {end.x, end.y, end.z};
    float startPos[3], endPos[3];
    dtPolyRef startRef = 0, endRef = 0;

    std::lock_guard lock(queryMutex_);
    // Detour reports success with a zero reference when no polygon lies in the box, so both
    // results are tested.
    if (dtStatusFailed(query_->findNearestPoly(startIn, extents, filter_.get(), &startRef, startPos)) || !startRef)
        return NavMeshPathStatus::PathInvalid;
    if (dtStatusFailed(query_->findNearestPoly(endIn, extents, filter_.get(), &endRef, endPos)) || !endRef)
        return NavMeshPathStatus::PathInvalid;

    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int polyCount = 0;
    dtStatus status = query_->findPath(startRef, endRef, startPos, endPos, filter_.get(), polys.data(),
                                       &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0) return NavMeshPathStatus::PathInvalid;
    // findPath still succeeds when the end is cut off or the polygon buffer fills, giving the
    // route as far as it got; comparing the last polygon with endRef detects both.
    bool partial = polys[polyCount - 1] != endRef;
    if (partial) {
        // Head for the point of the last reachable polygon nearest the destination.
        float clamped[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[polyCount - 1], endPos, clamped, nullptr)))
            return NavMeshPathStatus::PathInvalid;
        std::copy(clamped, clamped + 3, endPos);
    }

    std::vector<float> straight(kMaxCorners * 3);
    int cornerCount = 0;
    // Pulls the route tight through the polygon corridor, leaving the start, the turning points
    // and the end, with three floats per corner.
    status = query_->findStraightPath(startPos, endPos, polys.data(), polyCount, straight.data(), nullptr, nullptr,
                                      &cornerCount, kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return NavMeshPathStatus::PathInvalid;
    // A route that needs more than 1024 corners is cut at the buffer's end, so it stops short of
    // the destination and counts as partial.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;
    corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMesh::CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path) const {
    // On failure the corners are already cleared, so path does not keep an old route beside
    // PathInvalid.
    path.status = CalculatePath(start, end, path.corners);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const {
    // The negated comparison also rejects a NaN distance.
    if (!Finite(point) || !(maxDistance > 0)) return false;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    dtPolyRef ref = 0;
    {
        std::lock_guard lock(queryMutex_);
        if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) || !ref)
            return false;
    }
    Vector3 found{nearest[0], nearest[1], nearest[2]};
    // The search volume is a box, whose corners lie farther off than maxDistance: with 2 m, a
    // point offset by (1.5, 0, 1.5) is in the box but 2.12 m away and is refused. hit is written
    // only on success.
    if (Vector3::Distance(found, point) > maxDistance) return false;
    hit = found;
    return true;
}

}  // namespace engine
