#pragma once

#include "rkCode/entity/rkComponent.h"

namespace C4 {

class ClothController;

/// Blows gusts of random strength and length at every cloth in its entity's model. They differ between machines.
class WindComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kWind;

    WindComponent() : Component(kType) {}
    explicit WindComponent(ComponentEntity& owner);

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void Move() override;
    bool IgnoresRemove() const override { return true; }

private:
    Array<Link<ClothController>> cloths_;
    Milliseconds gustCountdown_ = 0;
};

void RegisterWindScriptClass();

} // namespace C4
