#pragma once

#include "platform/engine/scene/collision/BoundsTree.h"
#include "platform/engine/scene/collision/Collision.h"

#include <array>
#include <bitset>

namespace C4 {

/// Finds the first touch of one sweep with the geometries that it is shown, exactly and under any transform.
class GeometrySweep {
public:
    GeometrySweep(const Point3D& from, const Point3D& to, float radius);

    const Sweep& GetSweep() const { return sweep_; }
    /// False when a number is not finite; such a sweep touches nothing.
    bool IsValid() const;
    void Test(Geometry& geometry);

    /// The fraction of the way that is still free.
    double GetLimit() const { return limit_; }
    const std::optional<CollisionData>& GetHit() const { return hit_; }

private:
    using Corners = std::array<glm::dvec3, 3>;
    /// Bit i stands for the edge from corner i to the next one. An edge left out lies inside a flat face, where only
    /// that face can be touched; so does a corner whose two edges are left out.
    using Edges = std::bitset<3>;

    void TestBox(const Vector3D& size);
    void TestMesh();
    void TestTriangle(const Corners& corners, bool twoSided, Edges edges);
    /// An edge of no length is a corner.
    void TestEdge(const glm::dvec3& start, const glm::dvec3& edge);
    void Record(double param, const glm::dvec3& position, const glm::dvec3& normal);

    Sweep sweep_;
    Geometry* geometry_ = nullptr;
    double limit_ = 1.0;
    std::optional<CollisionData> hit_;
};

} // namespace C4
