#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <memory>
#include <optional>
#include <string_view>

class dtNavMesh;
class dtNavMeshQuery;

namespace C4 {

enum class PathStatus { kFound, kNoRoute, kBadStart, kBadEnd };

/// The polygons of a navigation mesh and Detour's queries on them, in world space. `extents` is always the half size
/// of the box around a point in which its polygon is looked for.
class DetourMesh {
public:
    /// How far from the mesh a point may be and still count as on it, in metres.
    static constexpr float kTolerance = 0.5f;

    struct Corner {
        Point3D position;
        bool hasNeighbour; ///< Beyond the edge to the next corner.
    };
    using Polygon = Array<Corner>;

    /// Takes the bytes of a "nav" file. Bytes that are not sound make a mesh without polygons.
    explicit DetourMesh(ByteArray data);
    ~DetourMesh();

    bool IsEmpty() const { return !query_; }
    /// Why it is empty, as `FindNavMeshDataFault` says it.
    std::string_view GetFault() const { return fault_; }
    Array<Polygon> GetPolygons() const;

    bool Contains(const Point3D& point, const Vector3D& extents) const;
    /// Whether some of the mesh lies in the box around `center`; `halfSize` is in the world's axes.
    bool Overlaps(const Point3D& center, const Vector3D& halfSize) const;
    /// The shortest way, as its start, its turns and its end. `corners` changes only when one is found. When `end`
    /// cannot be reached, the way leads to the reachable polygon nearest to it. A way through more than 256 polygons
    /// stops short.
    PathStatus FindCorners(const Point3D& start, const Point3D& end, const Vector3D& extents,
                           Array<Point3D>& corners) const;

private:
    struct Nearest {
        uint32_t polygon;
        Vector3D offset; ///< From the point to the nearest of the polygon's, in the mesh's axes.
        Vector3D box;    ///< The half size of the box that was searched.
    };

    /// Among the polygons in the box around the point, however far from it; nothing when there is none.
    std::optional<Nearest> FindNearestInBox(const Point3D& point, const Vector3D& extents) const;
    /// Nothing when it is farther away than the tolerance.
    std::optional<Nearest> FindNearest(const Point3D& point, const Vector3D& extents) const;

    ByteArray data_; ///< Detour works in these bytes.
    std::string_view fault_;
    Vector3D maxExtents_{0.0f};
    std::unique_ptr<dtNavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery> query_;
};

} // namespace C4
