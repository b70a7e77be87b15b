#pragma once

#include "rkCode/entity/animation/rkAnimationList.h"
#include "rkCode/entity/rkComponent.h"

namespace C4 {

/// The base of the three kinds of animator, which share one component type. A subclass names its kind in a constant
/// `kKind`. The engine's animators that a clone makes belong to the model.
class AnimationComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kAnimator;

    /// `component` as a `T`; null when it is no animator of that kind.
    template <class T>
    static T* Cast(Component* component) {
        auto* animator = component ? component->As<AnimationComponent>() : nullptr;
        return animator && animator->kind_ == T::kKind ? static_cast<T*>(animator) : nullptr;
    }

    Type GetAnimatorType() const { return kind_; }

    /// While set, a new animation breaks into a running cross-fade.
    virtual void ForceAnimation(bool force) { force_ = force; }
    bool GetForceAnimation() const { return force_; }

    void Move() override;
    bool IgnoresRemove() const override { return true; }

protected:
    AnimationComponent(Type kind, AnimationList* list, ComponentEntity* owner)
        : Component(kType, owner), kind_(kind), list_(list) {}

    AnimationList* GetList() const { return list_; }

private:
    Type kind_;
    Link<AnimationList> list_;
    bool force_ = false;
};

} // namespace C4
