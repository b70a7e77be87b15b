#include "platform/engine/scene/node/Node.h"

#include "platform/engine/scene/World.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/FieldVisitor.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace C4 {
namespace {

/// From world space to the space that the node's own transform is given in.
Transform4D GetInverseSuperTransform(const Node& node) {
    return node.GetSuperNode() ? node.GetSuperNode()->GetInverseWorldTransform() : Transform4D();
}

} // namespace

Node::Node(Type type, Type subtype) : type_(type), subtype_(subtype) {}

// A copy is a new node: it has no place in a tree and no links, so those bases start empty.
Node::Node(const Node& other) // NOLINT(bugprone-copy-constructor-init)
    : Tree(), LinkTarget(), type_(other.type_), subtype_(other.subtype_), flags_(other.flags_),
      enabled_(other.enabled_), disabledItself_(other.disabledItself_), nodeTransform_(other.nodeTransform_),
      name_(other.name_), connectors_(other.connectors_) {}

Node::~Node() {
    // The destructors below may destroy other nodes, and must find no way back to this one.
    ClearLinks();
    Tree::Detach();
    controller_.reset();
    while (Node* subnode = GetLastSubnode()) {
        subnode->Destroy();
    }
}

Node* Node::FindNode(std::string_view name) {
    for (Node& node : Subtree()) {
        if (!name.empty() && node.name_ == name) {
            return &node;
        }
    }
    return nullptr;
}

Zone* Node::GetOwningZone() const {
    Node* node = GetSuperNode();
    while (node && !node->Is<Zone>()) {
        node = node->GetSuperNode();
    }
    return static_cast<Zone*>(node);
}

void Node::Attach(Node& node, Node* before) {
    if (!Tree::InsertSubnodeBefore(&node, before)) {
        return;
    }
    if (node.world_ && node.world_ != world_) {
        node.LeaveWorld();
    }
    node.Invalidate();
    if (const bool enabled = enabled_ && !node.disabledItself_; enabled != node.enabled_) {
        node.SetSubtreeEnabled(enabled);
    }
}

void Node::AppendBorrowedSubnode(Node& node) {
    node.borrowed_ = true;
    Attach(node, nullptr);
}

void Node::Reparent(Node& super) {
    super.Attach(*this, nullptr);
}

std::unique_ptr<Node> Node::Detach() {
    if (!GetSuperNode()) {
        return nullptr;
    }
    LeaveWorld();
    Tree::Detach();
    Invalidate();
    return std::unique_ptr<Node>(std::exchange(borrowed_, false) ? nullptr : this);
}

void Node::Destroy() {
    if (borrowed_) {
        Detach();
    } else {
        delete this;
    }
}

std::unique_ptr<Node> Node::Replicate() const {
    return std::unique_ptr<Node>(new Node(*this));
}

void Node::Relink(const NodeMapping& mapping) {
    for (Connector& connector : connectors_) {
        connector.target = mapping(connector.target);
    }
}

std::unique_ptr<Node> Node::CloneAlone() const {
    std::unique_ptr<Node> copy = Replicate();
    copy->SetController(controller_ ? controller_->Replicate() : nullptr);
    for (const auto& property : properties_) {
        copy->AddProperty(property->Replicate());
    }
    return copy;
}

std::unique_ptr<Node> Node::Clone() const {
    std::unique_ptr<Node> root = CloneAlone();
    std::unordered_map<const Node*, Node*> copies{{this, root.get()}};
    for (const Node* node = GetFirstSubnode(); node;) {
        if (node->borrowed_ || node->flags_.Has(NodeFlag::kCloneInhibit)) {
            node = GetNextLevelNode(node);
        } else {
            copies[node] = copies[node->GetSuperNode()]->AppendSubnode(node->CloneAlone());
            node = GetNextNode(node);
        }
    }

    const NodeMapping mapping = [&copies](Node* node) {
        const auto copy = copies.find(node);
        return copy != copies.end() ? copy->second : node;
    };
    for (Node& copy : root->Subtree()) {
        copy.Relink(mapping);
    }
    return root;
}

Point3D Node::GetNodePosition() const {
    return nodeTransform_.GetTranslation();
}

void Node::SetNodeTransform(const Transform4D& transform) {
    nodeTransform_ = transform;
    Invalidate();
}

void Node::SetNodePosition(const Point3D& position) {
    nodeTransform_.SetTranslation(position);
    Invalidate();
}

void Node::SetNodeMatrix3D(const Matrix3D& matrix) {
    nodeTransform_.SetMatrix3D(matrix);
    Invalidate();
}

void Node::Invalidate() {
    for (Node* node = this; node;) {
        if (std::exchange(node->worldTransformStale_, true)) {
            node = GetNextLevelNode(node);
        } else {
            node->HandleMotion();
            node = GetNextNode(node);
        }
    }
}

const Transform4D& Node::GetWorldTransform() const {
    if (std::exchange(worldTransformStale_, false)) {
        const Node* super = GetSuperNode();
        worldTransform_ = super ? super->GetWorldTransform() * nodeTransform_ : nodeTransform_;
    }
    return worldTransform_;
}

Transform4D Node::GetInverseWorldTransform() const {
    return Inverse(GetWorldTransform());
}

Point3D Node::GetWorldPosition() const {
    return GetWorldTransform().GetTranslation();
}

void Node::SetWorldTransform(const Transform4D& transform) {
    SetNodeTransform(GetInverseSuperTransform(*this) * transform);
}

void Node::SetWorldPosition(const Point3D& position) {
    SetNodePosition(GetInverseSuperTransform(*this).TransformPoint(position));
}

void Node::SetWorldMatrix3D(const Matrix3D& matrix) {
    SetNodeMatrix3D(GetInverseSuperTransform(*this).GetMatrix3D() * matrix);
}

BoundingSphere Node::GetBoundingSphere() const {
    BoundingBox bounds;
    for (const Node& node : Subtree()) {
        if (const auto* geometry = node.As<Geometry>()) {
            bounds.Include(geometry->GetWorldBounds());
        }
    }
    if (bounds.IsEmpty()) {
        return {GetWorldPosition(), 0.0f};
    }
    return {bounds.GetCenter(), 0.5f * glm::length(bounds.GetSize())};
}

void Node::Preprocess() {
    if (World* world = GetSuperNode() ? GetSuperNode()->world_ : world_) {
        JoinWorld(*world);
        PreprocessControllers();
    }
}

void Node::JoinWorld(World& world) {
    for (Node& node : Subtree()) {
        if (!node.world_) {
            node.world_ = &world;
            node.EnterWorld();
        }
    }
}

void Node::PreprocessControllers() {
    // Controllers rearrange the tree as they start, so it is not walked while they do.
    Array<Link<Controller>> waiting;
    for (Node& node : Subtree()) {
        if (node.controller_) {
            waiting.emplace_back(node.controller_.get());
        }
    }
    for (Controller* controller : waiting) {
        if (controller && controller->target_->world_ && !std::exchange(controller->preprocessed_, true)) {
            controller->Preprocess();
        }
    }
}

void Node::LeaveWorld() {
    for (Node& node : Subtree()) {
        if (!node.world_) {
            continue;
        }
        if (node.controller_) {
            node.world_->controllers_.Remove(*node.controller_);
            node.controller_->preprocessed_ = false;
        }
        node.ExitWorld();
        node.world_ = nullptr;
    }
}

void Node::Disable() {
    disabledItself_ = true;
    SetSubtreeEnabled(false);
}

void Node::Enable() {
    disabledItself_ = false;
    SetSubtreeEnabled(true);
}

void Node::SetSubtreeEnabled(bool enabled) {
    for (Node* node = this; node;) {
        if (enabled && node->disabledItself_) {
            node = GetNextLevelNode(node);
            continue;
        }
        if (std::exchange(node->enabled_, enabled) != enabled) {
            node->HandleEnabling();
        }
        node = GetNextNode(node);
    }
}

void Node::SetController(std::unique_ptr<Controller> controller) {
    if (controller) {
        controller->target_ = this;
    }
    controller_ = std::move(controller);
}

Property* Node::GetProperty(Type type) const {
    const auto property = std::ranges::find(properties_, type, &Property::GetPropertyType);
    return property != properties_.end() ? property->get() : nullptr;
}

void Node::AddProperty(std::unique_ptr<Property> property) {
    if (property) {
        std::erase_if(properties_,
                      [&](const auto& old) { return old->GetPropertyType() == property->GetPropertyType(); });
        properties_.push_back(std::move(property));
    }
}

Node* Node::GetConnectedNode(Type key) const {
    const auto connector = std::ranges::find(connectors_, key, &Connector::key);
    return connector != connectors_.end() ? connector->target.Get() : nullptr;
}

void Node::SetConnectedNode(Type key, Node* target) {
    std::erase_if(connectors_, [key](const Connector& connector) { return connector.key == key; });
    if (target) {
        connectors_.push_back({key, target});
    }
}

void Node::VisitSubtype(FieldVisitor& fields, std::string_view key, std::span<const FieldWord> words) {
    fields.Choice(key, subtype_, words);
}

void Node::VisitFields(FieldVisitor& fields) {
    bool disabled = disabledItself_;
    fields.Field("disabled", disabled);
    if (disabled && !disabledItself_) {
        Disable();
    }
}

} // namespace C4
