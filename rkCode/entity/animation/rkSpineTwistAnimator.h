#pragma once

#include "platform/engine/scene/animation/Animator.h"

namespace C4 {

/// Bends a figure up or down towards its aim: turns the spine node and the node after it about the model's y axis, on
/// top of whatever the animators before it have made.
class SpineTwistAnimator : public Animator {
public:
    SpineTwistAnimator(Model& model, const Node& spine) : Animator(model, &spine) {}

    /// In radians, for both nodes together. A positive angle raises the model's x axis.
    void SetTwist(float angle);

    void Apply(Pose& pose) override;

private:
    /// The rotation that the spine inherits from the two nodes above it.
    glm::quat GetInheritedRotation(const Pose& pose) const;

    glm::quat twist_{1.0f, 0.0f, 0.0f, 0.0f}; ///< Of each node.
};

} // namespace C4
