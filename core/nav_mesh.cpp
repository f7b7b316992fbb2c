/*
 * Turns triangles into a Detour navigation mesh and answers route and nearest-point queries on it.
 * Build works in a fixed order, each stage reading the result of earlier ones: check the input,
 * voxelise, filter, block obstacles, erode by the agent radius, split into regions, trace
 * contours, make polygons and pack them into one tile. A failure at any stage ends in a null
 * result with a logged reason. Queries snap their points onto the finished mesh first, and share
 * one Detour query object behind a mutex.
 */
#include "core/nav_mesh.h"

#include "core/logger.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Capacity of the polygon route in CalculatePath. Detour cuts a longer route off at its far end,
// which then shows up as a partial path.
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 1024;
// Size of the query's search node pool. A search that runs out of nodes returns the best route
// found so far, so large meshes need enough of them for complete routes.
constexpr int kQueryNodes = 4096;
// One tile's heightfield keeps a pointer per cell; past this the source should be split.
constexpr long long kMaxCells = 4096LL * 4096LL;
constexpr float kMaxEdgeLength = 12.0f;    // metres, keeps long straight roads in several polygons
constexpr float kMergeRegionArea = 20.0f;  // square metres; smaller regions join a neighbour
constexpr unsigned short kDrivableFlag = 1;

// Makes a deleter type out of a free function, so the unique_ptrs in Build release their Recast
// objects on every early return.
template <auto FreeFn>
struct FreeWith {
    template <typename T>
    void operator()(T* p) const { FreeFn(p); }
};

// Keeps Recast's last error so the failure text says why, and keeps each build's log to
// itself so parallel builds share nothing.
class BuildContext : public rcContext {
public:
    // True turns logging on; with it off rcContext drops messages before they reach doLog and
    // LastError stays empty.
    BuildContext() : rcContext(true) {}
    const std::string& LastError() const { return lastError_; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A negative length would turn into a huge size_t, so it is taken as zero. Progress and
        // warning messages are ignored, and a later error replaces an earlier one.
        if (category == RC_LOG_ERROR) lastError_.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }

private:
    std::string lastError_;
};

// Returns the first problem found, or an empty string when there is none. Build must call it
// before using the settings, because it divides by both cell sizes and casts the quotients to int.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    // Written as !(x > 0) so NaN fails too.
    if (!(s.cellSize > 0)) return "cell size must be positive";
    if (!(s.cellHeight > 0)) return "cell height must be positive";
    if (!(s.agentHeight > 0)) return "agent height must be positive";
    if (!(s.agentRadius >= 0)) return "agent radius must not be negative";
    if (!(s.agentMaxClimb >= 0)) return "agent max climb must not be negative";
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) return "agent max slope must be in [0, 90) degrees";
    if (!(s.minRegionArea >= 0)) return "minimum region area must not be negative";
    if (!(s.boundsPadding >= 0)) return "bounds padding must not be negative";
    return {};
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Objects from Detour's allocator must go back through Detour's own free functions, not delete.
// The bodies sit here because the header only declares the Detour types.
void NavMesh::DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMesh::NavMesh(const NavMeshBuildSettings& settings) : settings_(settings) {}
// Defaulted here, where dtQueryFilter is a complete type, as its unique_ptr needs. Members go in
// reverse order of declaration, so the query is freed before the mesh it points to.
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                        std::string* error) {
    BuildContext ctx;
    // Common way out for failures: the same text goes to the log and to the caller, and the null
    // result can be returned directly.
    auto fail = [&](const std::string& why) -> std::shared_ptr<NavMesh> {
        std::string text = "NavMesh build failed: " + why;
        Logger::Error(text);
        if (error) *error = text;
        return nullptr;
    };
    // Adds the last error Recast logged in this build, if there was one, to the name of the failed
    // step.
    auto recastFail = [&](const std::string& step) {
        return fail(step + (ctx.LastError().empty() ? std::string() : " (" + ctx.LastError() + ")"));
    };

    if (source.Empty()) return fail("the source has no triangles");
    if (std::string problem = CheckSettings(settings); !problem.empty()) return fail(problem);

    const float* verts = source.Vertices().data();
    const int vertCount = static_cast<int>(source.Vertices().size() / 3);
    const int* tris = source.Indices().data();
    const int triCount = static_cast<int>(source.TriangleCount());
    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Recast counts these three in voxels. Height and radius round up and climb rounds down, so
    // rounding never lets through more than the settings allow. With a height of 3.0 over 0.2
    // cells the result is 15, a climb of 0.4 gives 2, and a radius of 1.0 over 0.3 cells gives 4,
    // which is 1.2 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cs);
    // Measured in cells, while detailSampleMaxError below is in metres.
    cfg.maxSimplificationError = 1.3f;
    // Areas become cell counts, so they are divided by the area of one cell: 4 square metres at
    // 0.3 m cells is 4 / 0.09, cut to 44.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cs * cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    for (int axis = 0; axis < 3; ++axis) {
        // The padding applies to height as well as to both horizontal axes.
        cfg.bmin[axis] -= settings.boundsPadding;
        cfg.bmax[axis] += settings.boundsPadding;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &cfg.width, &cfg.height);
    // Checked before the heightfield is allocated, and multiplied in 64 bits because two int sizes
    // can overflow: 60000 x 60000 is 3.6 billion. At 0.3 m cells the limit is a square about 1229
    // m on a side.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells)
        return fail("the source spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells, more than one tile holds; raise the cell size");

    std::unique_ptr<rcHeightfield, FreeWith<rcFreeHeightField>> heightfield(rcAllocHeightfield());
    if (!heightfield ||
        !rcCreateHeightfield(&ctx, *heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch))
        return recastFail("creating the heightfield failed");
    // Every triangle starts as not walkable, and marking only changes those within the slope
    // limit. Steeper ones are still rasterised, so they stand in the way as solid geometry.
    std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris, triCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *heightfield,
                              cfg.walkableClimb))
        return recastFail("rasterising the triangles failed");
    // This filter makes low steps such as kerbs walkable again, so it runs before the two that
    // take away ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *heightfield);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *heightfield);

    std::unique_ptr<rcCompactHeightfield, FreeWith<rcFreeCompactHeightfield>> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heightfield, *compact))
        return recastFail("compacting the heightfield failed");
    // The later stages read only the compact form, so the larger structure is released before they
    // allocate their own.
    heightfield.reset();

    // Obstacles go before erosion so the vehicle keeps its radius clear of them as well.
    // Surface up to one agent height below a box is blocked too: the vehicle would hit it.
    for (const NavMeshSource::Obstacle& obstacle : source.Obstacles()) {
        float footprint[12];
        for (int i = 0; i < 4; ++i) {
            footprint[i * 3 + 0] = obstacle.footprint[i].x;
            footprint[i * 3 + 1] = obstacle.footprint[i].y;
            footprint[i * 3 + 2] = obstacle.footprint[i].z;
        }
        // A box whose underside is at y = 5, with a 3 m agent, blocks surfaces from about y = 2 up
        // to its top. A road at y = 0 beneath it stays open.
        rcMarkConvexPolyArea(&ctx, footprint, 4, obstacle.minY - settings.agentHeight, obstacle.maxY,
                             RC_NULL_AREA, *compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return recastFail("keeping the agent radius clear failed");
    // The region builder reads this field, so it has to come first, and it has to follow erosion
    // to measure the surface that is left.
    if (!rcBuildDistanceField(&ctx, *compact)) return recastFail("building the distance field failed");
    // The zero is the border size: a single tile has no neighbours to match up with.
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return recastFail("building regions failed");

    std::unique_ptr<rcContourSet, FreeWith<rcFreeContourSet>> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return recastFail("tracing contours failed");
    std::unique_ptr<rcPolyMesh, FreeWith<rcFreePolyMesh>> polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polyMesh))
        return recastFail("building polygons failed");
    std::unique_ptr<rcPolyMeshDetail, FreeWith<rcFreePolyMeshDetail>> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polyMesh, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return recastFail("building the detail mesh failed");
    // An empty polygon mesh is no error to Recast, but Detour refuses to pack one. Testing here
    // gives a reason that points to the settings or the source.
    if (polyMesh->npolys == 0)
        return fail("no drivable surface is left once the agent's size, climb and slope are applied");
    // The default query filter skips polygons without any flag, and Recast leaves the flags at
    // zero. Without this loop no query would find the mesh.
    for (int i = 0; i < polyMesh->npolys; ++i)
        if (polyMesh->areas[i] == RC_WALKABLE_AREA) polyMesh->flags[i] = kDrivableFlag;

    // The parameters only point into polyMesh and detail, so both must live until
    // dtCreateNavMeshData has copied them into its own block.
    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's size in metres, so the settings go in directly and not the voxel
    // counts from cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cs;
    params.ch = ch;
    // The tree lets nearest-polygon searches skip most of a tile instead of testing each polygon.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("packing " + std::to_string(polyMesh->npolys) + " polygons over " +
                    std::to_string(polyMesh->nverts) + " vertices into a Detour tile failed");

    // The constructor is private, which rules out make_shared. From here on an early return also
    // frees whatever Detour objects navMesh already holds.
    std::shared_ptr<NavMesh> navMesh(new NavMesh(settings));
    navMesh->mesh_.reset(dtAllocNavMesh());
    if (!navMesh->mesh_ || dtStatusFailed(navMesh->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh owns the data only once init succeeded
        return fail("initialising the Detour mesh failed");
    }
    navMesh->query_.reset(dtAllocNavMeshQuery());
    // The query keeps a raw pointer to the mesh, so the two must stay together for their whole
    // life.
    if (!navMesh->query_ || dtStatusFailed(navMesh->query_->init(navMesh->mesh_.get(), kQueryNodes)))
        return fail("initialising the Detour query failed");
    navMesh->filter_ = std::make_unique<dtQueryFilter>();

    const dtNavMesh& mesh = *navMesh->mesh_;
    // The tile packed above is the only one, so index 0 holds the whole mesh. It has at least one
    // polygon, which makes reading vertex 0 below valid.
    const dtMeshTile* tile = mesh.getTile(0);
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
    Logger::Info("NavMesh: built " + std::to_string(navMesh->polygonCount_) + " polygons from " +
                 std::to_string(triCount) + " triangles over " + std::to_string(cfg.width) + " x " +
                 std::to_string(cfg.height) + " cells");
    return navMesh;
}

Vector3 NavMesh::SnapExtents() const {
    // Wide enough to reach back over the band erosion trims along kerbs.
    float horizontal = std::max(2 * settings_.agentRadius, 4 * settings_.cellSize);
    // With the default settings this is max(2 x 1.0, 4 x 0.3) = 2 m to each side and 3 m up and
    // down.
    return {horizontal, settings_.agentHeight, horizontal};
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line through that chain to get the corners. The corners are cleared first, so every invalid
// result leaves them empty.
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
    // Finding nothing inside the box still counts as success in Detour and leaves the reference at
    // zero, so both have to be tested. From here on the snapped startPos replaces the caller's
    // point.
    if (dtStatusFailed(query_->findNearestPoly(startIn, extents, filter_.get(), &startRef, startPos)) || !startRef)
        return NavMeshPathStatus::PathInvalid;
    if (dtStatusFailed(query_->findNearestPoly(endIn, extents, filter_.get(), &endRef, endPos)) || !endRef)
        return NavMeshPathStatus::PathInvalid;

    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int polyCount = 0;
    dtStatus status = query_->findPath(startRef, endRef, startPos, endPos, filter_.get(), polys.data(),
                                       &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0) return NavMeshPathStatus::PathInvalid;
    // An unreachable end does not make findPath fail: it returns the chain to the polygon it got
    // nearest to the end. Only the last entry tells the two cases apart.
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
    status = query_->findStraightPath(startPos, endPos, polys.data(), polyCount, straight.data(), nullptr, nullptr,
                                      &cornerCount, kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return NavMeshPathStatus::PathInvalid;
    // A route with more than 1024 corners is cut short and so does not reach its end, even if the
    // polygon chain did. When both ends snap to the same point there is just one corner.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;
    corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMesh::CalculatePath(Vector3 start, Vector3 end, NavMeshPath& path) const {
    path.status = CalculatePath(start, end, path.corners);
    return path.status != NavMeshPathStatus::PathInvalid;
}

// Leaves hit untouched unless it returns true. The negated test also turns away a NaN distance.
bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const {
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
    // Detour searches a box, whose corners lie farther out than maxDistance. With a limit of 1, a
    // point offset by 0.9 on both x and z is inside the box but 1.27 away.
    if (Vector3::Distance(found, point) > maxDistance) return false;
    hit = found;
    return true;
}

}  // namespace engine
