#pragma once

#include "platform/engine/scene/animation/Interpolator.h"
#include "platform/engine/scene/animation/Rig.h"

#include <memory>

namespace C4 {

class Model;

/// One step in working out a model's pose. Animators form a tree, which the model owns. Each `Model::Animate` hands
/// the rest pose to the root animator, and each animator changes the entries of its own range of nodes.
///
///     auto blend = std::make_unique<BlendAnimator>(model);
///     FrameAnimator* run = blend->AppendSubanimator(std::make_unique<FrameAnimator>(model));
///     model.SetRootAnimator(std::move(blend));
class Animator : public LinkTarget {
public:
    /// It animates `node` and what is below it; with null, the whole model.
    explicit Animator(Model& model, const Node* node = nullptr);
    virtual ~Animator() = default;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    template <class T>
    T* AppendSubanimator(std::unique_ptr<T> animator) {
        T* appended = animator.get();
        subanimators_.push_back(std::move(animator));
        return appended;
    }

    /// Its share below a `BlendAnimator`, from 0 to 1; 1 at first.
    Interpolator& GetWeightInterpolator() { return weight_; }

    /// Runs the interpolators of this tree. Their callbacks must not add or destroy animators.
    virtual void Advance(float milliseconds);
    /// `pose` holds what the animators before this one made of it. The base applies the subanimators in order.
    virtual void Apply(Pose& pose);

protected:
    const Model& GetModel() const { return model_; }
    const Rig& GetRig() const { return rig_; }
    Rig::Range GetRange() const { return range_; }
    const Array<std::unique_ptr<Animator>>& GetSubanimators() const { return subanimators_; }

private:
    const Model& model_;
    const Rig& rig_;
    Rig::Range range_;
    Interpolator weight_{1.0f};
    Array<std::unique_ptr<Animator>> subanimators_;
};

/// Lays its subanimators over each other: where two move the same node, the later wins.
class MergeAnimator : public Animator {
public:
    using Animator::Animator;
};

/// Averages its subanimators by their weights.
class BlendAnimator : public Animator {
public:
    using Animator::Animator;

    void Apply(Pose& pose) override;

private:
    Pose input_;
    Pose contribution_;
};

} // namespace C4
