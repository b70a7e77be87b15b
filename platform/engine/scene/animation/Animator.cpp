#include "platform/engine/scene/animation/Animator.h"

#include "platform/engine/scene/node/Model.h"

namespace C4 {

namespace {

NodePose Mix(const NodePose& from, const NodePose& to, float share) {
    if (from == to) {
        return to; // Exactly, or rounding would count as motion.
    }
    return {glm::slerp(from.rotation, to.rotation, share), glm::mix(from.position, to.position, share),
            glm::mix(from.scale, to.scale, share)};
}

} // namespace

Animator::Animator(Model& model, const Node* node) : model_(model), rig_(model.GetRig()), range_(rig_.GetRange(node)) {}

void Animator::Advance(float milliseconds) {
    weight_.Advance(milliseconds);
    for (const auto& animator : subanimators_) {
        animator->Advance(milliseconds);
    }
}

void Animator::Apply(Pose& pose) {
    for (const auto& animator : subanimators_) {
        animator->Apply(pose);
    }
}

void BlendAnimator::Apply(Pose& pose) {
    input_ = pose;
    float total = 0.0f;
    for (const auto& animator : GetSubanimators()) {
        const float weight = animator->GetWeightInterpolator().GetValue();
        if (!(weight > 0.0f)) {
            continue;
        }
        contribution_ = input_;
        animator->Apply(contribution_);
        const bool isFirst = total == 0.0f;
        total += weight;
        for (size_t index = GetRange().first; index < GetRange().end; ++index) {
            pose[index] = isFirst ? contribution_[index] : Mix(pose[index], contribution_[index], weight / total);
        }
    }
}

} // namespace C4
