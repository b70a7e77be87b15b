#include "platform/engine/scene/animation/Animator.h"

#include "platform/engine/scene/node/Model.h"

#include <algorithm>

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
    const auto isWeighed = [](const std::unique_ptr<Animator>& animator) {
        return animator->GetWeightInterpolator().GetValue() > 0.0f;
    };
    const auto& subanimators = GetSubanimators();
    // Unless a cross-fade is under way, one animator has all the weight, and changes the pose itself.
    if (std::ranges::count_if(subanimators, isWeighed) == 1) {
        (*std::ranges::find_if(subanimators, isWeighed))->Apply(pose);
        return;
    }
    input_ = pose;
    float total = 0.0f;
    for (const auto& animator : subanimators) {
        if (!isWeighed(animator)) {
            continue;
        }
        const float weight = animator->GetWeightInterpolator().GetValue();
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
