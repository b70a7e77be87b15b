#include "rkCode/entity/navigation/rkNavMeshBuilder.h"

#include "platform/engine/scene/geometry/Geometry.h"
#include "rkCode/entity/navigation/rkNavMeshData.h"
#include "rkCode/entity/navigation/rkNavMeshProperties.h"
#include "rkCode/entity/navigation/rkNavMeshSpace.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace C4 {

namespace {

constexpr float kUnboundedMargin = 1.5f;

/// Detour's default filter passes a polygon that has any flag.
constexpr uint16_t kPolygonFlags = 1;

// What Recast's narrow fields can hold, in cells.
constexpr int kMaxGridSide = UINT16_MAX;
constexpr int kMaxAgentRadius = UINT8_MAX / 2;

// What it can do in reasonable time and memory. Turning a contour into polygons takes cubic time.
constexpr int64_t kMaxGridCells = 1 << 24;
constexpr int kMaxWalkableSpans = 1 << 22;
constexpr int kMaxContourVertices = 1000;

int CellsToCover(float length, float cell) {
    return TruncateSetting(std::ceil(length / cell));
}

int Squared(double side) {
    return TruncateSetting(side * side);
}

/// The geometry's vertices in navigation-mesh space.
Array<Point3D> GetVertices(const Geometry& geometry) {
    const Transform4D& transform = geometry.GetMeshTransform();
    Array<Point3D> vertices = geometry.GetMesh().positions;
    for (Point3D& vertex : vertices) {
        vertex = ToNavMeshSpace(transform.TransformPoint(vertex));
    }
    return vertices;
}

bool AgentFits(const rcConfig& config) {
    const auto within = [](int cells, int most) { return cells >= 0 && cells <= most; };
    return within(config.walkableHeight, RC_SPAN_MAX_HEIGHT) && within(config.walkableClimb, RC_SPAN_MAX_HEIGHT) &&
           within(config.walkableRadius, kMaxAgentRadius);
}

/// Fills in the bounds and the grid's size. False for a grid that is empty or too large.
bool LayOutGrid(const BoundingBox& bounds, rcConfig& config) {
    const Vector3D size = bounds.GetSize();
    const bool fits = config.cs > 0.0f && config.ch > 0.0f && IsInNavMeshSpace(bounds.min) &&
                      IsInNavMeshSpace(bounds.max) && std::max({size.x, size.y, size.z}) / config.cs < kMaxGridSide &&
                      size.y / config.ch <= RC_SPAN_MAX_HEIGHT;
    if (!fits) {
        return false;
    }
    rcVcopy(config.bmin, glm::value_ptr(bounds.min));
    rcVcopy(config.bmax, glm::value_ptr(bounds.max));
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    const int64_t cells = int64_t{config.width} * config.height;
    return cells > 0 && cells <= kMaxGridCells;
}

/// One run through Recast's stages. Each step reads what the one before has left.
class Pipeline {
public:
    explicit Pipeline(const rcConfig& config) : config_(config) {}

    bool Rasterize(const Node& root) {
        if (!rcCreateHeightfield(&context_, solid_, config_.width, config_.height, config_.bmin, config_.bmax,
                                 config_.cs, config_.ch)) {
            return false;
        }
        for (const Node& node : root.Subtree()) {
            const auto* geometry = node.As<Geometry>();
            if (geometry && !geometry->GetController() && !geometry->Excludes(CollisionKind::kCharacter) &&
                !RasterizeGeometry(*geometry)) {
                return false;
            }
        }
        return true;
    }

    bool FindOpenSpace() {
        rcFilterLedgeSpans(&context_, config_.walkableHeight, config_.walkableClimb, solid_);
        rcFilterWalkableLowHeightSpans(&context_, config_.walkableHeight, solid_);
        const int spanCount = rcGetHeightFieldSpanCount(&context_, solid_);
        return spanCount > 0 && spanCount <= kMaxWalkableSpans &&
               rcBuildCompactHeightfield(&context_, config_.walkableHeight, config_.walkableClimb, solid_, open_) &&
               rcErodeWalkableArea(&context_, config_.walkableRadius, open_);
    }

    bool TraceRegions() {
        return rcBuildDistanceField(&context_, open_) &&
               rcBuildRegions(&context_, open_, config_.borderSize, config_.minRegionArea, config_.mergeRegionArea) &&
               rcBuildContours(&context_, open_, config_.maxSimplificationError, config_.maxEdgeLen, contours_);
    }

    bool MakePolygons() {
        const auto isSimple = [](const rcContour& contour) { return contour.nverts <= kMaxContourVertices; };
        return contours_.nconts > 0 && std::all_of(contours_.conts, contours_.conts + contours_.nconts, isSimple) &&
               rcBuildPolyMesh(&context_, contours_, config_.maxVertsPerPoly, polygons_);
    }

    std::optional<ByteArray> Serialize(const NavMeshConfig& settings) const {
        const Array<uint16_t> flags(polygons_.npolys, kPolygonFlags);
        dtNavMeshCreateParams params{};
        params.verts = polygons_.verts;
        params.vertCount = polygons_.nverts;
        params.polys = polygons_.polys;
        params.polyFlags = flags.data();
        params.polyAreas = polygons_.areas;
        params.polyCount = polygons_.npolys;
        params.nvp = polygons_.nvp;
        rcVcopy(params.bmin, config_.bmin);
        rcVcopy(params.bmax, config_.bmax);
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.agentMaxClimb;
        params.cs = config_.cs;
        params.ch = config_.ch;
        params.buildBvTree = true;

        uint8_t* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            return std::nullopt;
        }
        const std::unique_ptr<uint8_t, decltype(&dtFree)> owner(data, dtFree);
        ByteArray bytes(data, data + size);
        // Saved, data that no load accepts would be refused at every load.
        return IsSoundNavMeshData(bytes) ? std::optional(std::move(bytes)) : std::nullopt;
    }

private:
    bool RasterizeGeometry(const Geometry& geometry) {
        const Array<Point3D> vertices = GetVertices(geometry);
        Array<int> indices;
        for (const auto& [a, b, c] : geometry.GetMesh().triangles) {
            // The mirror has turned each triangle over.
            indices.insert(indices.end(), {static_cast<int>(a), static_cast<int>(c), static_cast<int>(b)});
        }
        ByteArray areas(geometry.GetMesh().triangles.size(), RC_NULL_AREA);

        const auto* coordinates = reinterpret_cast<const float*>(vertices.data());
        const auto vertexCount = static_cast<int>(vertices.size());
        const auto triangleCount = static_cast<int>(areas.size());
        rcMarkWalkableTriangles(&context_, config_.walkableSlopeAngle, coordinates, vertexCount, indices.data(),
                                triangleCount, areas.data());
        return rcRasterizeTriangles(&context_, coordinates, vertexCount, indices.data(), areas.data(), triangleCount,
                                    solid_);
    }

    rcConfig config_;
    rcContext context_{false};
    rcHeightfield solid_;
    rcCompactHeightfield open_;
    rcContourSet contours_;
    rcPolyMesh polygons_;
};

} // namespace

rcConfig MakeRecastConfig(const NavMeshConfig& config) {
    rcConfig recast{};
    recast.cs = config.cellSize;
    recast.ch = config.cellHeight;
    recast.walkableSlopeAngle = config.agentMaxSlope;
    recast.walkableHeight = CellsToCover(config.agentHeight, config.cellHeight);
    recast.walkableClimb = CellsToCover(config.agentMaxClimb, config.cellHeight);
    recast.walkableRadius = CellsToCover(config.agentRadius, config.cellSize);
    recast.maxEdgeLen = TruncateSetting(static_cast<double>(config.maxEdgeLength) / config.cellSize);
    recast.maxSimplificationError = config.maxEdgeError;
    recast.minRegionArea = Squared(config.minRegionSize);
    recast.mergeRegionArea = Squared(config.mergedRegionSize);
    recast.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    return recast;
}

BoundingBox FindNavMeshBounds(const Node& root) {
    for (const Node& node : root.Subtree()) {
        if (const auto* box = node.As<Geometry>(); box && box->GetProperty<NavMeshBoundingBoxProperty>()) {
            BoundingBox bounds{Point3D(0.0f), Point3D(0.0f)};
            for (const Point3D& vertex : GetVertices(*box)) {
                bounds.Include(glm::trunc(vertex));
            }
            return bounds;
        }
    }
    const Point3D corner(kUnboundedMargin * root.GetBoundingSphere().radius);
    return {-corner, corner};
}

std::optional<ByteArray> BuildNavMeshData(const Node& root, const NavMeshConfig& config) {
    rcConfig recast = MakeRecastConfig(config);
    if (!AgentFits(recast) || !LayOutGrid(FindNavMeshBounds(root), recast)) {
        return std::nullopt;
    }
    Pipeline pipeline(recast);
    if (pipeline.Rasterize(root) && pipeline.FindOpenSpace() && pipeline.TraceRegions() && pipeline.MakePolygons()) {
        return pipeline.Serialize(config);
    }
    return std::nullopt;
}

} // namespace C4
