#pragma once

#include "platform/engine/scene/animation/Animator.h"

#include <string_view>

namespace C4 {

struct AnimationClip;
struct AnimationTrack;

/// An animation that has been loaded, shared by whoever lists or plays it.
using AnimationResource = std::shared_ptr<const AnimationClip>;

/// Loads "NAME", the first animation of that model file, or "NAME#CLIP". Null, with the reason reported, on failure.
AnimationResource GetAnimationResource(std::string_view name);

/// Plays one animation on the nodes that its tracks move, and then applies its subanimators. A track finds its node by
/// the node's index in the file when the model comes from the animation's own file, and otherwise by its name, which
/// moves every node of that name. A track whose node is nowhere in the model is reported, the first time only.
class FrameAnimator : public Animator {
public:
    using Animator::Animator;

    /// With null it poses nothing. The frame interpolator's maximum becomes the animation's length; its value and its
    /// mode stay.
    void SetAnimation(AnimationResource animation);
    /// The time within the animation, in milliseconds.
    Interpolator& GetFrameInterpolator() { return frame_; }

    void Advance(float milliseconds) override;
    void Apply(Pose& pose) override;

private:
    struct Binding {
        size_t index;
        const AnimationTrack* track;
    };

    /// Within `range`, whose nodes the rig numbers.
    Array<size_t> FindNodes(const AnimationTrack& track, Rig::Range range) const;

    AnimationResource animation_;
    Array<Binding> bindings_;
    Interpolator frame_;
};

} // namespace C4
