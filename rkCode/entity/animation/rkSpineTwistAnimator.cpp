#include "rkCode/entity/animation/rkSpineTwistAnimator.h"

#include <algorithm>
#include <cmath>

namespace C4 {

namespace {

constexpr size_t kTwistedNodeCount = 2;
constexpr int kReferenceNodeCount = 2;

} // namespace

void SpineTwistAnimator::SetTwist(float angle) {
    if (std::isfinite(angle)) {
        twist_ = glm::angleAxis(-angle / kTwistedNodeCount, K::y_unit);
    }
}

void SpineTwistAnimator::Apply(Pose& pose) {
    const auto [first, end] = GetRange();
    if (first == end) {
        return;
    }
    glm::quat frame = GetInheritedRotation(pose);
    for (size_t index = first; index < std::min(first + kTwistedNodeCount, end); ++index) {
        const glm::quat localTwist = glm::conjugate(frame) * twist_ * frame;
        frame *= pose[index].rotation;
        pose[index].rotation = localTwist * pose[index].rotation;
    }
}

glm::quat SpineTwistAnimator::GetInheritedRotation(const Pose& pose) const {
    auto rotation = glm::identity<glm::quat>();
    std::optional<size_t> index = GetRig().GetSuperIndex(GetRange().first);
    for (int count = 0; index && count < kReferenceNodeCount; ++count) {
        rotation = pose[*index].rotation * rotation;
        index = GetRig().GetSuperIndex(*index);
    }
    return rotation;
}

} // namespace C4
