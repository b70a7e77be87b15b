#pragma once

#include "rkCode/entity/rkComponent.h"

namespace C4 {

/// Spins its entity's model about the vertical and bobs it up and down around the place where it was created.
class RotatorComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kRotator;

    explicit RotatorComponent(ComponentEntity* owner = nullptr) : Component(kType, owner) {}

    void EnableRotation() { enabled_ = true; }
    void DisableRotation() { enabled_ = false; }

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void Move() override;
    bool IgnoresRemove() const override { return true; }

private:
    bool enabled_ = true;
    float angle_ = 0.0f; ///< In radians. It wraps after two turns, which is one bob.
};

void RegisterRotatorScriptClass();

} // namespace C4
