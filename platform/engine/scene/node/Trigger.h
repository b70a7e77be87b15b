#pragma once

#include "platform/engine/scene/node/Node.h"

namespace C4 {

/// A volume that activates a controller once each time something enters it; see `World::ActivateTriggers`. What is
/// inside when the trigger is made or enabled enters with its next move.
class Trigger : public Node, public ListElement<Trigger> {
public:
    static constexpr Type kNodeType = FourCC("TRIG");
    /// The subtypes: a box from the node's origin to its size, and an ellipsoid around the origin with those radii.
    static constexpr Type kBox = FourCC("BOX ");
    static constexpr Type kSphere = FourCC("SPHR");
    /// Leads to the node whose controller is activated. Without it the trigger's own controller is.
    static constexpr Type kTargetConnector = FourCC("TRIG");

    explicit Trigger(Type subtype = kBox, const Vector3D& size = Vector3D(1.0f))
        : Node(kNodeType, subtype), size_(size) {}

    using Node::Detach;
    using Node::Next;
    using Node::Previous;

    void SetTargetNode(Node* target) { SetConnectedNode(kTargetConnector, target); }

    /// Notes where a sphere that moved from `from` to `to` now is, and tells whether it entered on the way.
    bool Track(const Point3D& from, const Point3D& to, float radius, Node* initiator);
    void Activate(Node* initiator);

    void VisitFields(FieldVisitor& fields) override;

private:
    /// A copy is in no list of triggers until it joins a world.
    Trigger(const Trigger& other) // NOLINT(bugprone-copy-constructor-init)
        : Node(other), ListElement<Trigger>(), size_(other.size_) {}

    std::unique_ptr<Node> Replicate() const override;
    void EnterWorld() override;
    void ExitWorld() override;
    void HandleEnabling() override;

    Node* GetTargetNode();
    /// From a point of the world to the volume; 0 inside it.
    float GetDistance(const Point3D& point, const Transform4D& inverseWorldTransform) const;
    bool Touches(const Point3D& from, const Point3D& to, float radius) const;

    Vector3D size_;
    /// The initiators that are inside. The trigger itself stands for a sphere that has no node.
    Array<Link<Node>> occupants_;
};

class BoxTrigger : public Trigger {
public:
    explicit BoxTrigger(const Vector3D& size) : Trigger(kBox, size) {}
};

class SphereTrigger : public Trigger {
public:
    explicit SphereTrigger(const Vector3D& radii) : Trigger(kSphere, radii) {}
};

} // namespace C4
