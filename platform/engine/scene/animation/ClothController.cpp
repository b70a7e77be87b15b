#include "platform/engine/scene/animation/ClothController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"

#include <algorithm>
#include <map>
#include <set>

namespace C4 {

namespace {

constexpr float kStep = 10.0f;                                            // ms
constexpr Vector3D kGravity{0.0f, 0.0f, -9.81f * K::seconds* K::seconds}; // m/ms^2
constexpr float kFriction = 0.003f;      // The share of the air's relative speed that is taken up in a millisecond...
constexpr float kPressure = 0.012f;      // ...and that of its part against the face.
constexpr float kGustStrength = 0.3f;    // Of the wind's speed.
constexpr float kGustFrequency = 0.009f; // radians/ms
constexpr float kGustWaveNumber = 5.0f;  // radians/m
constexpr int kTighteningPasses = 4;

} // namespace

ClothController::ClothController() : Controller(kType) {
    SetControllerFlags(ControllerFlag::kLocal);
}

bool ClothController::ValidNode(const Node& node) {
    return node.Is<Geometry>();
}

std::unique_ptr<Controller> ClothController::Replicate() const {
    return std::make_unique<ClothController>();
}

const Mesh& ClothController::GetMesh() const {
    return GetTargetNode()->As<Geometry>()->GetMesh();
}

void ClothController::Move() {
    if (TheEngine->IsDedicated() || !GetTargetNode()->IsEnabled()) {
        return;
    }
    if (knots_.empty()) {
        Weave();
    }
    const Transform4D toNode = GetTargetNode()->GetInverseWorldTransform();
    const Vector3D wind = toNode.TransformVector(wind_);
    if (!IsFinite(wind)) {
        return;
    }
    pendingTime_ += TheTimeMgr->GetFloatDeltaTime();
    while (pendingTime_ >= kStep) {
        Blow(wind, toNode.TransformVector(kGravity));
        for (int pass = 0; pass < kTighteningPasses; ++pass) {
            Tighten();
        }
        UpdateNormals();
        pendingTime_ -= kStep;
    }
}

void ClothController::Weave() {
    std::map<std::array<float, 3>, size_t> knotAt;
    for (const Point3D& position : GetMesh().positions) {
        const auto [entry, isNew] = knotAt.try_emplace({position.x, position.y, position.z}, knots_.size());
        if (isNew) {
            knots_.push_back({position, position, {}, position.x <= 0.0f});
        }
        knotOfVertex_.push_back(entry->second);
    }

    std::set<std::pair<size_t, size_t>> edges;
    for (const Mesh::Triangle& triangle : GetMesh().triangles) {
        for (size_t corner = 0; corner < 3; ++corner) {
            edges.insert(std::minmax(knotOfVertex_[triangle[corner]], knotOfVertex_[triangle[(corner + 1) % 3]]));
        }
    }
    for (const auto& [from, to] : edges) {
        threads_.push_back({from, to, glm::distance(knots_[from].position, knots_[to].position)});
    }
    UpdateNormals();
}

/// An even wind would hold the cloth flat, so ripples of stronger air run along it.
void ClothController::Blow(const Vector3D& wind, const Vector3D& gravity) {
    gustPhase_ = std::fmod(gustPhase_ + kGustFrequency * kStep, K::two_pi);
    const float gustSpeed = kGustStrength * glm::length(wind);
    for (Knot& knot : knots_) {
        if (knot.pinned) {
            continue;
        }
        const Vector3D velocity = (knot.position - knot.previous) / kStep;
        const Vector3D air = wind - velocity;
        const float gust = gustSpeed * std::sin(kGustWaveNumber * glm::length(knot.position) - gustPhase_);
        const Vector3D acceleration =
            gravity + kFriction * air + kPressure * (glm::dot(air, knot.normal) + gust) * knot.normal;
        knot.previous = knot.position;
        knot.position += (velocity + acceleration * kStep) * kStep;
    }
}

void ClothController::Tighten() {
    for (const Thread& thread : threads_) {
        Knot& from = knots_[thread.from];
        Knot& to = knots_[thread.to];
        const Vector3D span = to.position - from.position;
        const Vector3D excess = span - NormalizeOr(span, {}) * thread.length;
        const float share = from.pinned || to.pinned ? 1.0f : 0.5f;
        from.position += from.pinned ? Vector3D() : excess * share;
        to.position -= to.pinned ? Vector3D() : excess * share;
    }
}

void ClothController::UpdateNormals() {
    for (Knot& knot : knots_) {
        knot.normal = {};
    }
    for (const Mesh::Triangle& triangle : GetMesh().triangles) {
        const auto corner = [&](size_t index) { return knots_[knotOfVertex_[triangle[index]]].position; };
        const Vector3D normal = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
        for (uint32_t vertex : triangle) {
            knots_[knotOfVertex_[vertex]].normal += normal;
        }
    }
    for (Knot& knot : knots_) {
        knot.normal = NormalizeOr(knot.normal, K::y_unit);
    }
}

BoundingBox ClothController::GetWorldBounds() const {
    BoundingBox bounds = GetMesh().bounds;
    for (const Knot& knot : knots_) {
        bounds.Include(knot.position);
    }
    return bounds.Transformed(GetTargetNode()->As<Geometry>()->GetMeshTransform());
}

void ClothController::Deform(Vertices& vertices) const {
    vertices.positions = GetMesh().positions;
    vertices.normals = GetMesh().normals;
    for (size_t vertex = 0; vertex < knotOfVertex_.size(); ++vertex) {
        vertices.positions[vertex] = knots_[knotOfVertex_[vertex]].position;
        vertices.normals[vertex] = knots_[knotOfVertex_[vertex]].normal;
    }
}

} // namespace C4
