#include "platform/engine/scene/collision/GeometrySweep.h"

#include "platform/engine/scene/geometry/Geometry.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <random>

namespace C4 {

namespace {

/// How far outside a triangle a point still belongs to it, relative to its area, so that no ray slips between two.
constexpr double kSeamOverlap = 1e-9;
/// A sphere passes an edge that would dent it by less than this, and so rolls over the seams of a floor.
constexpr double kGrazeDepth = 1e-4;

std::array<glm::dvec3, 3> GetCorners(const Mesh& mesh, const Mesh::Triangle& triangle, const glm::dmat4& transform) {
    const auto corner = [&](size_t i) { return glm::dvec3(transform * glm::dvec4(mesh.positions[triangle[i]], 1.0)); };
    return {corner(0), corner(1), corner(2)};
}

/// Two triangles of one plane that share an edge and lie on either side of it make one flat face, inside which that
/// edge is no edge at all. Of the normals of two such triangles, this is the least cosine.
constexpr double kFlatCosine = 1.0 - 1e-9;

using Edges = std::bitset<3>;

/// One triangle's use of an edge: which of its three, and the edge's ends, the lower first.
struct EdgeUse {
    std::array<float, 6> ends;
    size_t triangle;
    size_t edge;
};

EdgeUse MakeEdgeUse(const Mesh& mesh, size_t triangle, size_t edge) {
    const Mesh::Triangle& corners = mesh.triangles[triangle];
    const Point3D& start = mesh.positions[corners[edge]];
    const Point3D& end = mesh.positions[corners[(edge + 1) % 3]];
    std::array<float, 3> low{start.x, start.y, start.z};
    std::array<float, 3> high{end.x, end.y, end.z};
    if (high < low) {
        std::swap(low, high);
    }
    return {{low[0], low[1], low[2], high[0], high[1], high[2]}, triangle, edge};
}

/// Whether the two triangles that use an edge lie flat on either side of it.
bool IsInsideFace(const Mesh& mesh, const EdgeUse& one, const EdgeUse& other) {
    const std::array<glm::dvec3, 3> a = GetCorners(mesh, mesh.triangles[one.triangle], glm::dmat4(1.0));
    const std::array<glm::dvec3, 3> b = GetCorners(mesh, mesh.triangles[other.triangle], glm::dmat4(1.0));
    const glm::dvec3 normal = glm::cross(a[1] - a[0], a[2] - a[0]);
    const glm::dvec3 otherNormal = glm::cross(b[1] - b[0], b[2] - b[0]);
    const double lengths = std::sqrt(glm::dot(normal, normal) * glm::dot(otherNormal, otherNormal));
    if (!std::isnormal(lengths) || std::abs(glm::dot(normal, otherNormal)) < kFlatCosine * lengths) {
        return false;
    }
    const glm::dvec3& start = a[one.edge];
    const glm::dvec3 edge = a[(one.edge + 1) % 3] - start;
    const auto side = [&](const glm::dvec3& corner) { return glm::dot(glm::cross(edge, corner - start), normal); };
    return side(a[(one.edge + 2) % 3]) * side(b[(other.edge + 2) % 3]) < 0.0;
}

/// The most triangles on one edge that are paired with one another to find the faces that they lie inside. A face
/// made two-sided by a twin turned back to back puts four on each of its seams; an edge that more share is an edge of
/// the shape, so that a mesh with many triangles on one edge costs no more than others.
constexpr ptrdiff_t kMostPairedUses = 8;

/// Marks the edge of each use in [first, last) that lies inside a flat face with another use's as no edge of its own.
void PairUses(const Mesh& mesh, Array<EdgeUse>::const_iterator first, Array<EdgeUse>::const_iterator last,
              Array<Edges>& own) {
    for (auto one = first; one != last; ++one) {
        for (auto other = std::next(one); other != last; ++other) {
            if (IsInsideFace(mesh, *one, *other)) {
                own[one->triangle].reset(one->edge);
                own[other->triangle].reset(other->edge);
            }
        }
    }
}

/// For each triangle, its edges that are edges of the mesh's shape, not seams inside a flat face: only those can be
/// touched on their own. Positions are compared, not indices, since a mesh with sharp edges has its corners once for
/// each face.
Array<Edges> FindOwnEdges(const Mesh& mesh) {
    Array<EdgeUse> uses;
    uses.reserve(mesh.triangles.size() * 3);
    for (size_t triangle = 0; triangle < mesh.triangles.size(); ++triangle) {
        for (size_t edge = 0; edge < 3; ++edge) {
            uses.push_back(MakeEdgeUse(mesh, triangle, edge));
        }
    }
    std::ranges::sort(uses, {}, &EdgeUse::ends);

    Array<Edges> own(mesh.triangles.size(), Edges().set());
    for (auto first = uses.begin(); first != uses.end();) {
        const auto last = std::find_if(first, uses.end(), [&](const EdgeUse& use) { return use.ends != first->ends; });
        if (last - first <= kMostPairedUses) {
            PairUses(mesh, first, last, own);
        }
        first = last;
    }
    return own;
}

/// The same edges of a triangle whose second and third corners have traded places.
Edges Mirror(Edges edges) {
    const bool first = edges[0];
    edges[0] = edges[2];
    edges[2] = first;
    return edges;
}

/// The box of size 1 that every box is tested as.
struct UnitBox {
    Mesh mesh = Mesh::MakeBox(Vector3D(1.0f));
    Array<Edges> ownEdges = FindOwnEdges(mesh);
};

} // namespace

/// The triangles of a mesh, in its own space.
class TriangleTree : public BoundsTree {
public:
    explicit TriangleTree(const Mesh& mesh) : mesh_(&mesh), ownEdges_(FindOwnEdges(mesh)) {
        Array<const Mesh::Triangle*> triangles;
        for (const Mesh::Triangle& triangle : mesh.triangles) {
            triangles.push_back(&triangle);
        }
        // Neighbours inserted one after another would grow a list, not a tree.
        std::ranges::shuffle(triangles, std::minstd_rand());
        for (const Mesh::Triangle* triangle : triangles) {
            BoundingBox box;
            for (const uint32_t vertex : *triangle) {
                box.Include(mesh.positions[vertex]);
            }
            if (Accepts(box)) {
                Insert(box, triangle);
            }
        }
        Rebalance();
    }

    /// False for a copy of the mesh, which has triangles of its own.
    bool BelongsTo(const Mesh& mesh) const { return mesh_ == &mesh; }
    Edges GetOwnEdges(const Mesh::Triangle& triangle) const {
        return ownEdges_[static_cast<size_t>(&triangle - mesh_->triangles.data())];
    }

private:
    const Mesh* mesh_;
    Array<Edges> ownEdges_;
};

GeometrySweep::GeometrySweep(const Point3D& from, const Point3D& to, float radius)
    : sweep_{from, glm::dvec3(to) - glm::dvec3(from), std::max(radius, 0.0f)} {}

bool GeometrySweep::IsValid() const {
    return std::isfinite(glm::dot(sweep_.motion, sweep_.motion) + sweep_.radius);
}

void GeometrySweep::Test(Geometry& geometry) {
    geometry_ = &geometry;
    if (const auto* box = geometry.As<BoxGeometry>()) {
        TestBox(box->GetBoxSize());
    } else {
        TestMesh();
    }
}

void GeometrySweep::TestBox(const Vector3D& size) {
    static const UnitBox kUnitBox;

    glm::dmat4 transform = geometry_->GetMeshTransform().GetMatrix();
    const bool mirrored = glm::determinant(glm::dmat3(transform)) < 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        transform[axis] *= size[axis];
    }
    for (size_t i = 0; i < kUnitBox.mesh.triangles.size(); ++i) {
        Corners corners = GetCorners(kUnitBox.mesh, kUnitBox.mesh.triangles[i], transform);
        Edges edges = kUnitBox.ownEdges[i];
        if (mirrored) {
            std::swap(corners[1], corners[2]);
            edges = Mirror(edges);
        }
        TestTriangle(corners, false, edges);
    }
}

void GeometrySweep::TestMesh() {
    const Mesh& mesh = geometry_->GetMesh();
    const glm::dmat4 transform = geometry_->GetMeshTransform().GetMatrix();
    const glm::dmat4 inverse = glm::inverse(transform);
    const glm::dmat3 rows = glm::transpose(glm::dmat3(inverse));
    // The sphere is an ellipsoid in the mesh's space; this is how far that reaches along any axis.
    const double stretch = std::max({glm::length(rows[0]), glm::length(rows[1]), glm::length(rows[2])});
    if (!std::isfinite(stretch)) {
        return;
    }
    if (!mesh.tree || !mesh.tree->BelongsTo(mesh)) {
        mesh.tree = std::make_shared<TriangleTree>(mesh);
    }
    const Sweep local{inverse * glm::dvec4(sweep_.origin, 1.0), glm::dmat3(inverse) * sweep_.motion,
                      sweep_.radius * stretch};
    mesh.tree->Traverse(local, [&](const void* item) {
        const auto& triangle = *static_cast<const Mesh::Triangle*>(item);
        TestTriangle(GetCorners(mesh, triangle, transform), true, mesh.tree->GetOwnEdges(triangle));
        return limit_;
    });
}

void GeometrySweep::TestTriangle(const Corners& corners, bool twoSided, Edges edges) {
    const glm::dvec3 cross = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const double crossSquared = glm::dot(cross, cross);
    if (!std::isnormal(crossSquared)) {
        return;
    }
    glm::dvec3 normal = cross / std::sqrt(crossSquared);
    double height = glm::dot(sweep_.origin - corners[0], normal);
    if (height < 0.0) {
        if (!twoSided) {
            return;
        }
        normal = -normal;
        height = -height;
    }
    const double approach = -glm::dot(sweep_.motion, normal);
    const double gap = height - sweep_.radius;
    if (gap > std::max(approach, 0.0) * limit_) {
        return;
    }

    if (approach > 0.0) {
        const double param = std::max(gap / approach, 0.0);
        const glm::dvec3 point = sweep_.origin + sweep_.motion * param - normal * (height - approach * param);
        const auto isInside = [&](size_t i) {
            const glm::dvec3 edge = corners[(i + 1) % 3] - corners[i];
            return glm::dot(glm::cross(edge, point - corners[i]), cross) >= -kSeamOverlap * crossSquared;
        };
        if (isInside(0) && isInside(1) && isInside(2)) {
            Record(param, point, normal);
            return;
        }
    }
    for (size_t i = 0; i < corners.size() && sweep_.radius > 0.0; ++i) {
        if (edges[i]) {
            TestEdge(corners[i], corners[(i + 1) % 3] - corners[i]);
        }
        // A corner inside a flat face is only a point of it.
        if (edges[i] || edges[(i + 2) % 3]) {
            TestEdge(corners[i], glm::dvec3(0.0));
        }
    }
}

void GeometrySweep::TestEdge(const glm::dvec3& start, const glm::dvec3& edge) {
    const double lengthSquared = glm::dot(edge, edge);
    const auto along = [&](const glm::dvec3& v) {
        return lengthSquared > 0.0 ? glm::dot(v, edge) / lengthSquared : 0.0;
    };

    // Seen along the edge, a point approaches a circle.
    const glm::dvec3 offset = sweep_.origin - start - edge * along(sweep_.origin - start);
    const glm::dvec3 motion = sweep_.motion - edge * along(sweep_.motion);
    const double speedSquared = glm::dot(motion, motion);
    const double closing = -glm::dot(offset, motion);
    if (closing <= 0.0 || speedSquared <= 0.0) {
        return;
    }
    const double nearest = closing / speedSquared;
    const double miss = glm::length(offset + motion * nearest);
    if (miss >= std::min(sweep_.radius, glm::length(offset)) - kGrazeDepth) {
        return;
    }
    const double param =
        std::max(nearest - std::sqrt((sweep_.radius * sweep_.radius - miss * miss) / speedSquared), 0.0);
    const double position = along(sweep_.origin + sweep_.motion * param - start);
    if (position >= 0.0 && position <= 1.0) {
        Record(param, start + edge * position, glm::normalize(offset + motion * param));
    }
}

void GeometrySweep::Record(double param, const glm::dvec3& position, const glm::dvec3& normal) {
    if (param < limit_ || (param == limit_ && !hit_)) {
        limit_ = param;
        hit_ = CollisionData{static_cast<float>(param), Point3D(position), Vector3D(normal), geometry_};
    }
}

} // namespace C4
