/*
 * Turns road triangles and box obstacles into one packed Detour tile by running Recast's voxel
 * pipeline. A TileBuild serves a single call and chains its stages: the triangles become a
 * heightfield, then a compact one from which obstacles and the agent's margin are cut, then
 * regions, contours, polygons with height detail, and finally a block of bytes. Each stage depends
 * on the members filled before it, so their order is fixed. The first stage to fail ends the
 * chain, and its message travels back in the tile with empty data.
 */
#include "core/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// One tile's heightfield keeps a pointer per cell; past this the source should be split.
constexpr long long kMaxCells = 4096LL * 4096LL;
constexpr float kMaxEdgeLength = 12.0f;    // metres, keeps long straight roads in several polygons
constexpr float kMergeRegionArea = 20.0f;  // square metres; smaller regions join a neighbour
// The default dtQueryFilter passes only polygons that have at least one flag bit set, so a polygon
// without this flag is not entered by a route.
constexpr unsigned short kDrivableFlag = 1;

template <auto FreeFn>
struct FreeWith {
    template <typename T>
    void operator()(T* p) const { FreeFn(p); }
};

// Keeps Recast's last error so the failure text says why, and keeps each build's log to
// itself so parallel builds share nothing.
class BuildContext : public rcContext {
public:
    // Logging has to be enabled, since rcContext calls doLog only then and LastError would
    // otherwise stay empty.
    BuildContext() : rcContext(true) {}
    const std::string& LastError() const { return lastError_; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError_.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }

private:
    std::string lastError_;
};

// Returns the first problem found, or an empty string when the settings can be used. The cell
// sizes must be above zero because Configure divides by them.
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

// One build: each stage reads what the one before left and returns false with error_ set.
class TileBuild {
public:
    TileBuild(const NavMeshSource& source, const NavMeshBuildSettings& settings) : source_(source), settings_(settings) {}

    NavMeshBuilder::Tile Run() {
        NavMeshBuilder::Tile tile;
        const bool built = Configure() && Rasterise() && FilterWalkable() && CutObstacles() && BuildRegions() &&
                           TraceContours() && BuildPolygons() && BuildDetail() && PackTile(tile.data);
        if (!built) tile.data.clear();
        tile.error = error_;
        tile.cellsWide = cfg_.width;
        tile.cellsDeep = cfg_.height;
        return tile;
    }

private:
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }
    bool RecastFail(const std::string& step) {
        return Fail(step + (ctx_.LastError().empty() ? std::string() : " (" + ctx_.LastError() + ")"));
    }
    const float* Verts() const { return source_.Vertices().data(); }
    int VertCount() const { return static_cast<int>(source_.Vertices().size() / 3); }
    int TriCount() const { return static_cast<int>(source_.TriangleCount()); }

    // Voxel sizes in cells from the settings in metres, and the grid over the source.
    bool Configure() {
        // Comes before rcCalcBounds, which reads the first vertex unconditionally.
        if (source_.Empty()) return Fail("the source has no triangles");
        if (std::string problem = CheckSettings(settings_); !problem.empty()) return Fail(problem);
        const float cs = settings_.cellSize;
        const float ch = settings_.cellHeight;
        cfg_.cs = cs;
        cfg_.ch = ch;
        cfg_.walkableSlopeAngle = settings_.agentMaxSlope;
        // Each size is rounded to the cautious side: height and radius up, climb down. By default
        // the radius gives ceil(1.0 / 0.3) = 4 cells, or 1.2 m kept clear; a climb of 0.5 m with
        // 0.2 m cells would give 2 cells, or 0.4 m.
        cfg_.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / ch));
        cfg_.walkableClimb = static_cast<int>(std::floor(settings_.agentMaxClimb / ch));
        cfg_.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cs));
        cfg_.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cs);
        cfg_.maxSimplificationError = 1.3f;
        // Areas are counted in cells: 4 square metres at 0.3 m become 4 / 0.09, cut to 44 cells,
        // and the merge limit of 20 becomes 222.
        cfg_.minRegionArea = static_cast<int>(settings_.minRegionArea / (cs * cs));
        cfg_.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cs * cs));
        cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg_.detailSampleDist = cs * 6;
        cfg_.detailSampleMaxError = ch;
        rcCalcBounds(Verts(), VertCount(), cfg_.bmin, cfg_.bmax);
        for (int axis = 0; axis < 3; ++axis) {
            cfg_.bmin[axis] -= settings_.boundsPadding;
            cfg_.bmax[axis] += settings_.boundsPadding;
        }
        rcCalcGridSize(cfg_.bmin, cfg_.bmax, cs, &cfg_.width, &cfg_.height);
        // Multiplied as long long, since two large int dimensions could overflow before the
        // comparison. A grid of exactly 4096 x 4096 cells still passes.
        if (static_cast<long long>(cfg_.width) * cfg_.height > kMaxCells)
            return Fail("the source spans " + std::to_string(cfg_.width) + " x " + std::to_string(cfg_.height) +
                        " cells, more than one tile holds; raise the cell size");
        return true;
    }

    // The triangles that face up and are not too steep, as spans of voxels.
    bool Rasterise() {
        heightfield_.reset(rcAllocHeightfield());
        if (!heightfield_ || !rcCreateHeightfield(&ctx_, *heightfield_, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax,
                                                  cfg_.cs, cfg_.ch))
            return RecastFail("creating the heightfield failed");
        // Each triangle starts as unwalkable, because rcMarkWalkableTriangles only marks those
        // within the slope limit and leaves the rest untouched. The steep ones are still
        // rasterised, so walls take up space in the heightfield.
        std::vector<unsigned char> areas(TriCount(), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx_, cfg_.walkableSlopeAngle, Verts(), VertCount(), source_.Indices().data(),
                                TriCount(), areas.data());
        if (!rcRasterizeTriangles(&ctx_, Verts(), VertCount(), source_.Indices().data(), areas.data(), TriCount(),
                                  *heightfield_, cfg_.walkableClimb))
            return RecastFail("rasterising the triangles failed");
        return true;
    }

    // Drops spans the vehicle cannot stand on (ledges, too little headroom) and compacts the rest.
    bool FilterWalkable() {
        // Runs first so that a kerb-high obstruction on walkable ground becomes walkable itself;
        // the next two filters then take out ledges and low spaces.
        rcFilterLowHangingWalkableObstacles(&ctx_, cfg_.walkableClimb, *heightfield_);
        rcFilterLedgeSpans(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *heightfield_);
        rcFilterWalkableLowHeightSpans(&ctx_, cfg_.walkableHeight, *heightfield_);
        compact_.reset(rcAllocCompactHeightfield());
        if (!compact_ ||
            !rcBuildCompactHeightfield(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *heightfield_, *compact_))
            return RecastFail("compacting the heightfield failed");
        heightfield_.reset();
        return true;
    }

    // Obstacles go before erosion so the vehicle keeps its radius clear of them as well.
    // Surface up to one agent height below a box is blocked too: the vehicle would hit it.
    bool CutObstacles() {
        for (const NavMeshSource::Obstacle& obstacle : source_.Obstacles()) {
            float footprint[12];
            for (int i = 0; i < 4; ++i) {
                footprint[i * 3 + 0] = obstacle.footprint[i].x;
                footprint[i * 3 + 1] = obstacle.footprint[i].y;
                footprint[i * 3 + 2] = obstacle.footprint[i].z;
            }
            // For a box from y = 4 to 6 and an agent 3 m tall, surface between 1 and 6 is blocked,
            // while a road at 0.5 passes underneath.
            rcMarkConvexPolyArea(&ctx_, footprint, 4, obstacle.minY - settings_.agentHeight, obstacle.maxY, RC_NULL_AREA,
                                 *compact_);
        }
        // Shrinks the walkable area by the radius along its borders, so the finished mesh
        // describes where the vehicle's centre may be and routes need no further margin.
        if (!rcErodeWalkableArea(&ctx_, cfg_.walkableRadius, *compact_))
            return RecastFail("keeping the agent radius clear failed");
        return true;
    }

    // Watershed partition of the walkable surface into simple regions.
    bool BuildRegions() {
        // rcBuildRegions grows its regions from this distance field, so it must exist first. The
        // border size of 0 fits a single tile with no neighbours.
        if (!rcBuildDistanceField(&ctx_, *compact_)) return RecastFail("building the distance field failed");
        if (!rcBuildRegions(&ctx_, *compact_, 0, cfg_.minRegionArea, cfg_.mergeRegionArea))
            return RecastFail("building regions failed");
        return true;
    }

    // Follows the region borders, straightens them while they stay within 1.3 cells of the
    // original, and splits outer edges longer than maxEdgeLen.
    bool TraceContours() {
        contours_.reset(rcAllocContourSet());
        if (!contours_ || !rcBuildContours(&ctx_, *compact_, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *contours_))
            return RecastFail("tracing contours failed");
        return true;
    }

    // Splits each contour into triangles and merges these into convex polygons of at most
    // DT_VERTS_PER_POLYGON corners, the limit a Detour tile can store.
    bool BuildPolygons() {
        polyMesh_.reset(rcAllocPolyMesh());
        if (!polyMesh_ || !rcBuildPolyMesh(&ctx_, *contours_, cfg_.maxVertsPerPoly, *polyMesh_))
            return RecastFail("building polygons failed");
        return true;
    }

    // Heights sampled inside the polygons, so paths follow ramps and kerbs.
    bool BuildDetail() {
        detail_.reset(rcAllocPolyMeshDetail());
        if (!detail_ || !rcBuildPolyMeshDetail(&ctx_, *polyMesh_, *compact_, cfg_.detailSampleDist,
                                               cfg_.detailSampleMaxError, *detail_))
            return RecastFail("building the detail mesh failed");
        if (polyMesh_->npolys == 0)
            return Fail("no drivable surface is left once the agent's size, climb and slope are applied");
        // Recast leaves the flags at zero, which the query filter would reject, so they are set
        // from the area here.
        for (int i = 0; i < polyMesh_->npolys; ++i)
            if (polyMesh_->areas[i] == RC_WALKABLE_AREA) polyMesh_->flags[i] = kDrivableFlag;
        return true;
    }

    bool PackTile(std::vector<unsigned char>& out) {
        dtNavMeshCreateParams params{};
        params.verts = polyMesh_->verts;
        params.vertCount = polyMesh_->nverts;
        params.polys = polyMesh_->polys;
        params.polyAreas = polyMesh_->areas;
        params.polyFlags = polyMesh_->flags;
        params.polyCount = polyMesh_->npolys;
        params.nvp = polyMesh_->nvp;
        params.detailMeshes = detail_->meshes;
        params.detailVerts = detail_->verts;
        params.detailVertsCount = detail_->nverts;
        params.detailTris = detail_->tris;
        params.detailTriCount = detail_->ntris;
        // Detour wants these three in world units, unlike the cell counts in cfg_.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentMaxClimb;
        rcVcopy(params.bmin, polyMesh_->bmin);
        rcVcopy(params.bmax, polyMesh_->bmax);
        params.cs = cfg_.cs;
        params.ch = cfg_.ch;
        // The bounding volume tree lets box searches such as findNearestPoly skip polygons far
        // from the box.
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (!dtCreateNavMeshData(&params, &data, &dataSize))
            return Fail("packing " + std::to_string(polyMesh_->npolys) + " polygons over " +
                        std::to_string(polyMesh_->nverts) + " vertices into a Detour tile failed");
        // Copied into the vector so the caller owns plain bytes; the Detour block then goes back
        // through dtFree, which matches its allocator.
        out.assign(data, data + dataSize);
        dtFree(data);
        return true;
    }

    const NavMeshSource& source_;
    const NavMeshBuildSettings& settings_;
    BuildContext ctx_;
    std::string error_;
    rcConfig cfg_{};
    std::unique_ptr<rcHeightfield, FreeWith<rcFreeHeightField>> heightfield_;
    std::unique_ptr<rcCompactHeightfield, FreeWith<rcFreeCompactHeightfield>> compact_;
    std::unique_ptr<rcContourSet, FreeWith<rcFreeContourSet>> contours_;
    std::unique_ptr<rcPolyMesh, FreeWith<rcFreePolyMesh>> polyMesh_;
    std::unique_ptr<rcPolyMeshDetail, FreeWith<rcFreePolyMeshDetail>> detail_;
};

}  // namespace

NavMeshBuilder::Tile NavMeshBuilder::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    return TileBuild(source, settings).Run();
}

}  // namespace engine
