#pragma once

#include "platform/engine/base/container/Link.h"
#include "platform/engine/base/container/List.h"
#include "rkCode/entity/navigation/rkDetourMesh.h"

namespace C4 {

class NavMesh;

/// Asks a `NavMesh`, as it is at that moment, for paths, and remembers the last one. It comes from that mesh's pool
/// and dies with it, so hold it by `Link`.
class Navigation : public ListElement<Navigation>, public LinkTarget {
public:
    explicit Navigation(NavMesh& owner) : owner_(owner) {}

    NavMesh& GetNavMesh() const { return owner_; }

    /// Forgets the path, and takes the default extents.
    void Reset();
    /// The half size of the box around a point in which its polygon is looked for.
    void SetExtents(const Vector3D& extents) { extents_ = extents; }

    /// Whether the point is less than half a metre from the mesh.
    bool CheckPoint(const Point3D& point) const;
    /// The last path stays unless a new one is found.
    PathStatus ComputePath(const Point3D& start, const Point3D& end);
    bool FindPath(const Point3D& start, const Point3D& end) { return ComputePath(start, end) == PathStatus::kFound; }

    /// Points at most a metre apart. A corner between two stretches is listed twice.
    std::span<const Point3D> GetPath() const { return path_; }
    void DrawPath() const;

private:
    static constexpr Vector3D kDefaultExtents{1.0f};

    void SampleStretch(const Point3D& from, const Point3D& to);

    NavMesh& owner_;
    Vector3D extents_ = kDefaultExtents;
    Array<Point3D> corners_;
    Array<Point3D> path_;
};

} // namespace C4
