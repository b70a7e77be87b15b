#include "platform/engine/scene/node/Trigger.h"

#include "platform/engine/scene/World.h"
#include "platform/engine/scene/node/FieldVisitor.h"

#include <algorithm>

namespace C4 {
namespace {

/// Each leaves two thirds of the way; these leave a hundred-thousandth.
constexpr int kSearchSteps = 28;
/// Absorbs the rounding of a point on its way into the node's space and back.
constexpr float kTolerance = 1e-4f;

} // namespace

bool Trigger::Track(const Point3D& from, const Point3D& to, float radius, Node* initiator) {
    if (!IsEnabled() || (initiator && initiator == GetTargetNode())) {
        return false;
    }
    Node* occupant = initiator ? initiator : this;
    const bool wasInside = std::erase(occupants_, occupant) != 0;
    if (!Touches(from, to, radius)) {
        return false;
    }
    if (Touches(to, to, radius)) {
        std::erase(occupants_, nullptr);
        occupants_.emplace_back(occupant);
    }
    return !wasInside;
}

void Trigger::Activate(Node* initiator) {
    Node* target = GetTargetNode();
    if (IsEnabled() && target && target->GetController()) {
        target->GetController()->Activate(this, initiator);
    }
}

Node* Trigger::GetTargetNode() {
    const bool connected = std::ranges::count(GetConnectors(), kTargetConnector, &Connector::key) != 0;
    return connected ? GetConnectedNode(kTargetConnector) : this;
}

float Trigger::GetDistance(const Point3D& point, const Transform4D& inverseWorldTransform) const {
    const Point3D local = inverseWorldTransform.TransformPoint(point);
    const Point3D nearest = GetSubtype() == kBox
                                ? glm::clamp(local, Point3D(0.0f), size_)
                                : local / std::max(glm::length(local / glm::max(size_, kTolerance)), 1.0f);
    return glm::length(GetWorldTransform().TransformVector(local - nearest));
}

bool Trigger::Touches(const Point3D& from, const Point3D& to, float radius) const {
    const float reach = radius + kTolerance;
    const BoundingBox bounds =
        BoundingBox{GetSubtype() == kBox ? Point3D(0.0f) : -size_, size_}.Transformed(GetWorldTransform());
    const Vector3D gap = glm::max(bounds.min - glm::max(from, to), glm::min(from, to) - bounds.max);
    if (std::max({gap.x, gap.y, gap.z}) > reach) {
        return false;
    }

    // The volume is convex, so the distance falls to one minimum along the way.
    const Transform4D inverse = GetInverseWorldTransform();
    Point3D start = from;
    Point3D end = to;
    for (int step = 0; step < kSearchSteps && start != end; ++step) {
        const Vector3D third = (end - start) / 3.0f;
        if (GetDistance(start + third, inverse) < GetDistance(end - third, inverse)) {
            end -= third;
        } else {
            start += third;
        }
    }
    return std::min(GetDistance(start, inverse), GetDistance(end, inverse)) <= reach;
}

void Trigger::VisitFields(FieldVisitor& fields) {
    static constexpr FieldWord kShapes[] = {{"box", kBox}, {"sphere", kSphere}};
    VisitSubtype(fields, "trigger", kShapes);
    fields.Size("size", size_);
    Node::VisitFields(fields);
}

std::unique_ptr<Node> Trigger::Replicate() const {
    return std::unique_ptr<Node>(new Trigger(*this));
}

void Trigger::EnterWorld() {
    GetWorld()->triggers_.Append(this);
}

void Trigger::ExitWorld() {
    GetWorld()->triggers_.Remove(this);
    occupants_.clear();
}

void Trigger::HandleEnabling() {
    occupants_.clear();
}

} // namespace C4
