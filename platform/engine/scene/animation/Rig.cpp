#include "platform/engine/scene/animation/Rig.h"

#include "platform/engine/scene/node/Model.h"

namespace C4 {

NodePose NodePose::From(const Transform4D& transform) {
    NodePose pose{.position = transform.GetTranslation()};
    Matrix3D axes = transform.GetMatrix3D();
    const float handedness = glm::determinant(axes) < 0.0f ? -1.0f : 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        pose.scale[axis] = handedness * glm::length(axes[axis]);
        axes[axis] = NormalizeOr(handedness * axes[axis], Matrix3D(1.0f)[axis]);
    }
    pose.rotation = glm::normalize(glm::quat_cast(axes));
    return pose;
}

Transform4D NodePose::ToTransform() const {
    const Matrix3D axes = glm::mat3_cast(rotation);
    return {axes[0] * scale.x, axes[1] * scale.y, axes[2] * scale.z, position};
}

Rig::Rig(Node& model) : model_(model) {
    AddSubnodes(model, std::nullopt);
    shown_ = rest_;
}

void Rig::AddSubnodes(const Node& node, std::optional<size_t> index) {
    for (Node& subnode : node.GetSubnodes()) {
        if (subnode.Is<Model>() || subnode.GetNodeFlags().Has(NodeFlag::kAnimateInhibit)) {
            continue;
        }
        const size_t subindex = entries_.size();
        entries_.push_back({&subnode, index, 0});
        rest_.push_back(NodePose::From(subnode.GetNodeTransform()));
        AddSubnodes(subnode, subindex);
        entries_[subindex].end = entries_.size();
    }
}

Rig::Range Rig::GetRange(const Node* node) const {
    if (!node || node == &model_) {
        return {0, entries_.size()};
    }
    const std::optional<size_t> index = Find(node);
    return index ? Range{*index, entries_[*index].end} : Range{0, 0};
}

Node* Rig::GetNode(size_t index) const {
    return entries_[index].node;
}

std::optional<size_t> Rig::Find(const Node* node) const {
    for (size_t index = 0; node && index < entries_.size(); ++index) {
        if (entries_[index].node == node) {
            return index;
        }
    }
    return std::nullopt;
}

Array<size_t> Rig::FindAll(std::string_view name, Range range) const {
    Array<size_t> found;
    for (size_t index = range.first; !name.empty() && index < range.end; ++index) {
        if (const Node* node = entries_[index].node; node && node->GetNodeName() == name) {
            found.push_back(index);
        }
    }
    return found;
}

void Rig::Show(const Pose& pose) {
    for (size_t index = 0; index < entries_.size(); ++index) {
        if (Node* node = entries_[index].node; node && pose[index] != shown_[index]) {
            shown_[index] = pose[index];
            node->SetNodeTransform(pose[index].ToTransform());
        }
    }
}

} // namespace C4
