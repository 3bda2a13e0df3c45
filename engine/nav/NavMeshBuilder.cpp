/*
 * Turns flat ground outlines into a Detour mesh in one pass. Build checks the settings,
 * CollectGround merges the triangulated outlines into one vertex and index list, Rasterize and
 * Partition turn that into voxels grouped in regions, and Recast's contour, polygon and detail
 * steps feed CreateDetourMesh, which packs the result. Each stage reads what the one before it
 * filled in, so the order is fixed, and the first to fail ends the build with its reason in
 * `failure`. The Recast objects last for one Build call; the returned handle owns the mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <fmt/core.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/log/Log.h"
#include "engine/nav/GroundOutline.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;  // the default query filter passes any non-zero flag
// Detour's own limit: dtCreateNavMeshData refuses polygons with more corners than this.
constexpr int kVertsPerPoly = 6;
// In metres; MakeConfig turns it into cells, 120 of them at the default 0.1 m.
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplificationError = 1.3f;
// Areas counted in cells, so they shrink with the cell size: at 0.1 m, 16 cells are 0.16 square
// metres and the 400 below are 4.
constexpr int kMinRegionCells = 16;
constexpr int kMergeRegionCells = 400;
constexpr float kDetailSampleCells = 6.0f;

// Recast reports through a context; ours forwards its errors to the game's log.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    // Warnings and progress messages are dropped; a failed step still ends the build through its
    // return value.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) Log::Error("Navigation mesh: Recast: {}", std::string(message, length));
    }
};

// Sends each object back through the rcFree function that matches its rcAlloc, also on Build's
// early returns.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Rounding leans to the strict side: clearance and erosion round up to whole cells, climb rounds
// down. The defaults give 2.0 / 0.05 = 40 cells of height and 0.4 / 0.05 = 8 of climb; an erosion
// of 0.25 at 0.1 m cells becomes 3 cells.
rcConfig MakeConfig(const NavBuildSettings& settings, const float* bmin, const float* bmax) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = 45.0f;
    config.walkableHeight = int(std::ceil(settings.agentHeight / settings.cellHeight));
    config.walkableClimb = int(std::floor(settings.agentMaxClimb / settings.cellHeight));
    config.walkableRadius = int(std::ceil(settings.edgeErosion / settings.cellSize));
    config.maxEdgeLen = int(kMaxEdgeLength / settings.cellSize);
    config.maxSimplificationError = kMaxSimplificationError;
    config.minRegionArea = kMinRegionCells;
    config.mergeRegionArea = kMergeRegionCells;
    config.maxVertsPerPoly = kVertsPerPoly;
    // The two detail values are lengths in metres, not cell counts.
    config.detailSampleDist = kDetailSampleCells * settings.cellSize;
    config.detailSampleMaxError = settings.cellHeight;
    rcVcopy(config.bmin, bmin);
    rcVcopy(config.bmax, bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

bool Rasterize(RecastLog& context, const rcConfig& config, const std::vector<float>& vertices,
               const std::vector<int>& triangles, rcHeightfield& field) {
    const int vertexCount = int(vertices.size() / 3);
    const int triangleCount = int(triangles.size() / 3);
    if (!rcCreateHeightfield(&context, field, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch)) {
        return false;
    }
    // Zero is Recast's unwalkable area. Marking writes just the triangles that face up within the
    // slope limit, so the rest must start at zero.
    std::vector<unsigned char> areas(std::size_t(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount,
                            triangles.data(), triangleCount, areas.data());
    return rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(),
                                triangleCount, field, config.walkableClimb);
}

// The spans come here unfiltered: Recast's ledge filter would clear the cells along the outline,
// where the neighbouring column is empty.
bool Partition(RecastLog& context, const rcConfig& config, rcHeightfield& field,
               rcCompactHeightfield& compact) {
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, field, compact)) {
        return false;
    }
    // Erosion has to come before the distance field, which is measured over the cells still
    // walkable.
    if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, compact))
        return false;
    // The regions grow from the distance field, so it is built first. The border is 0 because the
    // whole ground is one tile with no neighbours to overlap.
    return rcBuildDistanceField(&context, compact) &&
           rcBuildRegions(&context, compact, 0, config.minRegionArea, config.mergeRegionArea);
}

NavMeshHandle CreateDetourMesh(const rcConfig& config, const NavBuildSettings& settings, rcPolyMesh& polys,
                               const rcPolyMeshDetail& detail, std::string& failure) {
    // rcBuildPolyMesh leaves the flags at zero, and the query filter skips such polygons: without
    // this loop no point would snap to the mesh.
    for (int i = 0; i < polys.npolys; ++i) {
        polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes these three in metres, straight from the settings; `config` holds the same
    // limits in cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.edgeErosion;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Copies the arrays into a block of its own, so the Recast meshes can go once this returns. It
    // refuses 0xffff or more vertices, since polygons index them with 16 bits.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        failure = "Detour could not pack the polygons";
        return {};
    }
    NavMeshHandle mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh frees the data once it holds it; until then it is ours.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        failure = "Detour could not load the polygons";
        return {};
    }
    return mesh;
}

}  // namespace

// Each test asks for a good value instead of ruling out a bad one, so a NaN fails too. Climb and
// erosion may be 0.
bool NavMeshBuilder::SettingsValid(const NavBuildSettings& s, std::string& failure) {
    const bool valid = s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentMaxClimb >= 0 &&
                       s.edgeErosion >= 0 && s.maxAgents > 0 && s.maxAgentRadius > 0;
    if (!valid) {
        failure = fmt::format(
            "bad build settings (cell {} x {}, agent height {}, climb {}, erosion {}, {} agents of radius up "
            "to {}): sizes must be positive",
            s.cellSize, s.cellHeight, s.agentHeight, s.agentMaxClimb, s.edgeErosion, s.maxAgents,
            s.maxAgentRadius);
    }
    return valid;
}

// Outlines may overlap: their triangles land in the same voxel grid, which merges them. After a
// failure `ground` can hold the outlines before the bad one, and Build throws it away.
bool NavMeshBuilder::CollectGround(const std::vector<std::vector<glm::vec2>>& groundPolygons, Ground& ground,
                                   std::string& failure) {
    if (groundPolygons.empty()) {
        failure = "no ground polygons given";
        return false;
    }
    for (std::size_t p = 0; p < groundPolygons.size(); ++p) {
        const std::vector<glm::vec2>& outline = groundPolygons[p];
        const nav::OutlineTriangles triangles = nav::TriangulateOutline(outline);
        if (!triangles.error.empty()) {
            failure = fmt::format("ground polygon {} {}", p, triangles.error);
            return false;
        }
        // Triangle indices count from their own outline's first corner. After a first outline of 4
        // corners the base is 4, and the triangle 0, 1, 2 of the second is stored as 4, 6, 5, its
        // last two swapped to reverse the winding.
        const int base = int(ground.vertices.size() / 3);
        for (glm::vec2 corner : outline)
            ground.vertices.insert(ground.vertices.end(), {corner.x, 0.0f, corner.y});
        // Recast takes a triangle as walkable when it winds clockwise seen from above.
        for (std::size_t i = 0; i < triangles.indices.size(); i += 3) {
            ground.triangles.insert(ground.triangles.end(),
                                    {base + triangles.indices[i], base + triangles.indices[i + 2],
                                     base + triangles.indices[i + 1]});
        }
    }
    return true;
}

NavMeshHandle NavMeshBuilder::Build(const std::vector<std::vector<glm::vec2>>& groundPolygons,
                                    const NavBuildSettings& settings) {
    std::string failure;
    NavMeshHandle mesh = Build(groundPolygons, settings, failure);
    if (!mesh) Log::Error("Navigation mesh: {}", failure);
    return mesh;
}

// Each return of an empty handle has set `failure` first, which the logging overload relies on.
NavMeshHandle NavMeshBuilder::Build(const std::vector<std::vector<glm::vec2>>& groundPolygons,
                                    const NavBuildSettings& settings, std::string& failure) {
    Ground ground;
    if (!SettingsValid(settings, failure) || !CollectGround(groundPolygons, ground, failure)) return {};

    float bmin[3];
    float bmax[3];
    // With each corner at y = 0 both y bounds come out as 0, a box without height until the next
    // lines widen it.
    rcCalcBounds(ground.vertices.data(), int(ground.vertices.size() / 3), bmin, bmax);
    // Room below the flat ground and above it for the agents' clearance. The hundredth of a cell keeps
    // round-off from lifting the ground's voxel tops one cell above y = 0.
    bmin[1] -= settings.cellHeight * 1.99f;
    // At the default 0.05 m cells the floor is now at -0.0995, so y = 0 lies 1.99 cells up;
    // rasterizing rounds that up to 2 and the voxel tops sit at 0.0005 m.
    bmax[1] += settings.agentHeight;
    const rcConfig config = MakeConfig(settings, bmin, bmax);

    RecastLog context;
    Heightfield field(rcAllocHeightfield());
    CompactHeightfield compact(rcAllocCompactHeightfield());
    ContourSet contours(rcAllocContourSet());
    PolyMesh polys(rcAllocPolyMesh());
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // The chain stops at the first step that fails, so no step reads a half-filled input, and the
    // null checks come before the dereferences.
    const bool built =
        field && compact && contours && polys && detail &&
        Rasterize(context, config, ground.vertices, ground.triangles, *field) &&
        Partition(context, config, *field, *compact) &&
        rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) &&
        rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                              config.detailSampleMaxError, *detail);
    if (!built) {
        failure = fmt::format("Recast could not build the ground ({} polygons)", groundPolygons.size());
        return {};
    }
    // Recast reports success even when erosion or the minimum region size has removed the whole
    // ground, so an empty result needs its own test.
    if (polys->npolys == 0) {
        failure = fmt::format("the ground ({} polygons) is too small to walk on at cell size {}",
                              groundPolygons.size(), settings.cellSize);
        return {};
    }
    return CreateDetourMesh(config, settings, *polys, *detail, failure);
}

}  // namespace engine
