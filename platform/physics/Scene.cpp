#include "platform/physics/Scene.h"

#include "platform/physics/PhysicsSystem.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace C4::physics {

namespace {

/// How deep a capsule may graze a surface without being stopped. This is what carries it across seams.
constexpr double kGraze = 2e-5;
constexpr double kTolerance = kGraze / 100;
constexpr int kMaxAdvances = 32;
constexpr double kMinTriangleArea = 1e-12;

/// Routes Bullet's allocations to an allocator while it lives. Bullet's hooks are global, so they are only borrowed:
/// what is allocated inside such a scope must be freed inside one, and nothing else may be.
class AllocatorScope {
public:
    explicit AllocatorScope(Allocator& allocator) {
        current_ = &allocator;
        btAlignedAllocSetCustomAligned([](std::size_t size, int) { return current_->Allocate(size); },
                                       [](void* block) { current_->Free(block); });
    }
    ~AllocatorScope() { btAlignedAllocSetCustomAligned(nullptr, nullptr); }

private:
    static inline Allocator* current_ = nullptr;
};

btVector3 ToBullet(const Vector& v) {
    return {v.x, v.y, v.z};
}

Vector FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool IsFinite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector ToWorld(const Transform4D& pose, const Point3D& point) {
    return Vector(glm::dmat4(pose.GetMatrix()) * glm::dvec4(point, 1.0));
}

bool IsGroup(System& system, Group group) {
    return system.Assert(group < std::numeric_limits<GroupMask>::digits, "There are only 32 collision groups.");
}

btDbvtVolume SweptBounds(const Capsule& capsule, const Vector& motion) {
    const Vector extent(capsule.radius, capsule.radius, capsule.radius + capsule.halfHeight);
    const Vector end = capsule.center + motion;
    return btDbvtVolume::FromMM(ToBullet(glm::min(capsule.center, end) - extent),
                                ToBullet(glm::max(capsule.center, end) + extent));
}

/// A box or one triangle of a mesh, in world coordinates.
struct Piece : btConvexHullShape {
    Piece(std::span<const Vector> corners, Group group)
        : btConvexHullShape(&corners[0].x, static_cast<int>(corners.size()), sizeof(Vector)), groupBit(1u << group) {
        setMargin(0);
    }

    GroupMask groupBit;
};

/// How a capsule stands to a piece.
struct Gap {
    double width; ///< Negative when they overlap.
    Vector point;
    Vector normal;
};

std::optional<Gap> MeasureGap(const Capsule& capsule, const Piece& piece) {
    const btCapsuleShapeZ shape(capsule.radius, 2 * capsule.halfHeight);
    const btTransform pose(btMatrix3x3::getIdentity(), ToBullet(capsule.center));
    const btVector3 guess(0, 0, 1);
    btGjkEpaSolver2::sResults result;

    // Distance measures from the capsule's segment, which is exact; Penetration takes over once that is inside.
    if (btGjkEpaSolver2::Distance(&shape, pose, &piece, btTransform::getIdentity(), guess, result) &&
        result.distance > kGraze) {
        return Gap{result.distance - capsule.radius, FromBullet(result.witnesses[1]), FromBullet(result.normal)};
    }
    if (btGjkEpaSolver2::Penetration(&shape, pose, &piece, btTransform::getIdentity(), guess, result)) {
        return Gap{result.distance, FromBullet(result.witnesses[1]), FromBullet(result.normal)};
    }
    return std::nullopt;
}

/// The gap to a convex piece is a convex function of time, so Newton's method reaches the first touch from the safe
/// side however long the motion is: nothing is tunnelled through.
std::optional<Contact> SweepPiece(const Capsule& capsule, const Vector& motion, const Piece& piece) {
    double fraction = 0;
    for (int advance = 1;; ++advance) {
        const auto gap = MeasureGap({capsule.center + motion * fraction, capsule.radius, capsule.halfHeight}, piece);
        const double approach = gap ? -glm::dot(gap->normal, motion) : 0;
        if (approach <= kTolerance) {
            return std::nullopt;
        }
        if (gap->width + kGraze < kTolerance || advance == kMaxAdvances) {
            return Contact{std::max(0.0, fraction - kGraze / approach), gap->point, gap->normal};
        }
        fraction += (gap->width + kGraze) / approach;
        if (fraction >= 1) {
            return std::nullopt;
        }
    }
}

} // namespace

struct Scene::Actors {
    void Add(std::span<const Vector> corners, Group group) {
        Piece& piece = *pieces.emplace_back(std::make_unique<Piece>(corners, group));
        tree.insert(btDbvtVolume::FromPoints(piece.getUnscaledPoints(), piece.getNumPoints()), &piece);
        balanced = false;
    }

    template <typename Visit>
    void ForEachPiece(const btDbvtVolume& bounds, GroupMask groups, Visit visit) const {
        struct Collector : btDbvt::ICollide {
            Collector(GroupMask groups, Visit& visit) : groups(groups), visit(visit) {}
            void Process(const btDbvtNode* leaf) override {
                const auto& piece = *static_cast<const Piece*>(leaf->data);
                if (piece.groupBit & groups) {
                    visit(piece);
                }
            }
            GroupMask groups;
            Visit& visit;
        } collector(groups, visit);
        tree.collideTV(tree.m_root, bounds, collector);
    }

    btDbvt tree;
    std::vector<std::unique_ptr<Piece>> pieces;
    int count = 0;
    bool balanced = true;
};

Scene::Scene(System& system) : system_(system), actors_(std::make_unique<Actors>()) {}

Scene::~Scene() {
    const AllocatorScope scope(system_.GetAllocator());
    actors_.reset();
}

bool Scene::AddBox(const Vector3D& size, const Transform4D& pose, Group group) {
    if (!IsGroup(system_, group)) {
        return false;
    }
    Vector corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = ToWorld(pose, size * Vector3D(i & 1, (i >> 1) & 1, i >> 2));
    }
    if (!std::ranges::all_of(corners, IsFinite)) {
        system_.ReportError("A box has a size or pose that is not finite.");
        return false;
    }
    const AllocatorScope scope(system_.GetAllocator());
    actors_->Add(corners, group);
    ++actors_->count;
    return true;
}

bool Scene::AddMesh(std::span<const Point3D> vertices, std::span<const Triangle> triangles, const Transform4D& pose,
                    Group group) {
    if (!IsGroup(system_, group)) {
        return false;
    }
    std::vector<Vector> points(vertices.size());
    std::ranges::transform(vertices, points.begin(), [&](const Point3D& vertex) { return ToWorld(pose, vertex); });
    if (!std::ranges::all_of(points, IsFinite)) {
        system_.ReportError("A mesh has a vertex or pose that is not finite.");
        return false;
    }
    if (std::ranges::any_of(triangles,
                            [&](const Triangle& indices) { return std::ranges::max(indices) >= points.size(); })) {
        system_.ReportError("A mesh has a triangle that lacks a vertex.");
        return false;
    }

    const AllocatorScope scope(system_.GetAllocator());
    const std::size_t piecesBefore = actors_->pieces.size();
    // In their own order, neighbour after neighbour, the triangles would grow the tree into one long branch.
    std::vector<Triangle> shuffled(triangles.begin(), triangles.end());
    std::ranges::shuffle(shuffled, std::minstd_rand());
    for (const auto& [a, b, c] : shuffled) {
        const Vector corners[] = {points[a], points[b], points[c]};
        if (glm::length(glm::cross(corners[1] - corners[0], corners[2] - corners[0])) > 2 * kMinTriangleArea) {
            actors_->Add(corners, group);
        }
    }
    if (actors_->pieces.size() == piecesBefore) {
        system_.Print("A mesh without any area was left out of the scene.");
        return false;
    }
    ++actors_->count;
    return true;
}

int Scene::GetActorCount() const {
    return actors_->count;
}

int Scene::Step(float seconds) {
    if (!actors_->balanced) {
        constexpr int kSmallestBranch = 4; // Smaller ones are built bottom-up, at a cost that grows with the cube.
        const AllocatorScope scope(system_.GetAllocator());
        actors_->tree.optimizeTopDown(kSmallestBranch);
        actors_->balanced = true;
    }
    return seconds > 0 ? static_cast<int>(std::min<float>(std::ceil(seconds / kMaxTimeStep), kMaxSubSteps)) : 0;
}

std::optional<Contact> Scene::Sweep(const Capsule& capsule, const Vector& motion, GroupMask groups) const {
    std::optional<Contact> first;
    actors_->ForEachPiece(SweptBounds(capsule, motion), groups, [&](const Piece& piece) {
        const auto contact = SweepPiece(capsule, motion, piece);
        if (contact && (!first || contact->fraction < first->fraction)) {
            first = contact;
        }
    });
    return first;
}

std::optional<Vector> Scene::FindWayOut(const Capsule& capsule, GroupMask groups) const {
    double deepest = -kGraze / 2;
    std::optional<Vector> way;
    actors_->ForEachPiece(SweptBounds(capsule, Vector(0)), groups, [&](const Piece& piece) {
        if (const auto gap = MeasureGap(capsule, piece); gap && gap->width < deepest) {
            deepest = gap->width;
            way = gap->normal * -gap->width;
        }
    });
    return way;
}

} // namespace C4::physics
