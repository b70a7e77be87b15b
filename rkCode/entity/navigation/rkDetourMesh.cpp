#include "rkCode/entity/navigation/rkDetourMesh.h"

#include "rkCode/entity/navigation/rkNavMeshData.h"
#include "rkCode/entity/navigation/rkNavMeshSpace.h"

#include <DetourNavMeshQuery.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>

namespace C4 {

namespace {

/// Of a path's polygons, and of its corners.
constexpr int kMaxPathLength = 256;
constexpr int kMinSearchNodes = 64;

constexpr std::string_view kNoMemory = "there is not enough memory for it";

const dtQueryFilter kEveryPolygon;

const dtMeshTile& GetOnlyTile(const dtNavMesh& mesh) {
    return *mesh.getTile(0);
}

} // namespace

DetourMesh::DetourMesh(ByteArray data)
    : data_(std::move(data)), fault_(FindNavMeshDataFault(data_)), mesh_(std::make_unique<dtNavMesh>()) {
    if (!fault_.empty()) {
        return;
    }
    // Detour fails a sound tile only when it cannot allocate.
    if (dtStatusFailed(mesh_->init(data_.data(), static_cast<int>(data_.size()), 0))) {
        fault_ = kNoMemory;
        return;
    }
    const dtMeshHeader& header = *GetOnlyTile(*mesh_).header;
    // A larger box finds no more, but takes Detour longer without limit.
    maxExtents_ = glm::make_vec3(header.bmax) - glm::make_vec3(header.bmin) + 2.0f * kTolerance;
    // With a node for every polygon, a search never gives up early.
    auto query = std::make_unique<dtNavMeshQuery>();
    if (dtStatusSucceed(query->init(mesh_.get(), std::max(header.polyCount, kMinSearchNodes)))) {
        query_ = std::move(query);
    } else {
        fault_ = kNoMemory;
    }
}

DetourMesh::~DetourMesh() = default;

Array<DetourMesh::Polygon> DetourMesh::GetPolygons() const {
    Array<Polygon> polygons;
    if (IsEmpty()) {
        return polygons;
    }
    const dtMeshTile& tile = GetOnlyTile(*mesh_);
    const auto* vertices = reinterpret_cast<const Point3D*>(tile.verts);
    for (const dtPoly& source : std::span(tile.polys, tile.header->polyCount)) {
        Polygon& polygon = polygons.emplace_back();
        for (int i = 0; i < source.vertCount; ++i) {
            polygon.push_back({ToNavMeshSpace(vertices[source.verts[i]]), source.neis[i] != 0});
        }
    }
    return polygons;
}

std::optional<DetourMesh::Nearest> DetourMesh::FindNearestInBox(const Point3D& point, const Vector3D& extents) const {
    if (IsEmpty() || !IsInNavMeshSpace(point)) {
        return std::nullopt;
    }
    const Point3D center = ToNavMeshSpace(point);
    Nearest nearest{0, Vector3D(0.0f), glm::min(glm::abs(extents), maxExtents_)};
    Point3D closest(0.0f);
    query_->findNearestPoly(glm::value_ptr(center), glm::value_ptr(nearest.box), &kEveryPolygon, &nearest.polygon,
                            glm::value_ptr(closest));
    nearest.offset = closest - center;
    return nearest.polygon != 0 ? std::optional(nearest) : std::nullopt;
}

std::optional<DetourMesh::Nearest> DetourMesh::FindNearest(const Point3D& point, const Vector3D& extents) const {
    const auto nearest = FindNearestInBox(point, extents);
    return nearest && glm::length(nearest->offset) <= kTolerance ? nearest : std::nullopt;
}

bool DetourMesh::Contains(const Point3D& point, const Vector3D& extents) const {
    const auto nearest = FindNearest(point, extents);
    return nearest && glm::length(nearest->offset) < kTolerance;
}

bool DetourMesh::Overlaps(const Point3D& center, const Vector3D& halfSize) const {
    const auto nearest = FindNearestInBox(center, halfSize);
    return nearest && glm::all(glm::lessThanEqual(glm::abs(nearest->offset), nearest->box));
}

PathStatus DetourMesh::FindCorners(const Point3D& start, const Point3D& end, const Vector3D& extents,
                                   Array<Point3D>& corners) const {
    const auto first = FindNearest(start, extents);
    if (!first) {
        return PathStatus::kBadStart;
    }
    const auto last = FindNearest(end, extents);
    if (!last) {
        return PathStatus::kBadEnd;
    }
    const Point3D from = ToNavMeshSpace(start);
    const Point3D to = ToNavMeshSpace(end);

    std::array<dtPolyRef, kMaxPathLength> polygons;
    int polygonCount = 0;
    const dtStatus status = query_->findPath(first->polygon, last->polygon, glm::value_ptr(from), glm::value_ptr(to),
                                             &kEveryPolygon, polygons.data(), &polygonCount, kMaxPathLength);
    if (dtStatusFailed(status) || polygonCount == 0) {
        return PathStatus::kNoRoute;
    }

    std::array<float, size_t{3} * kMaxPathLength> coordinates;
    int cornerCount = 0;
    query_->findStraightPath(glm::value_ptr(from), glm::value_ptr(to), polygons.data(), polygonCount,
                             coordinates.data(), nullptr, nullptr, &cornerCount, kMaxPathLength);
    if (cornerCount == 0) {
        return PathStatus::kNoRoute;
    }
    corners.clear();
    for (int i = 0; i < cornerCount; ++i) {
        corners.push_back(ToNavMeshSpace(glm::make_vec3(&coordinates[size_t{3} * i])));
    }
    return PathStatus::kFound;
}

} // namespace C4
