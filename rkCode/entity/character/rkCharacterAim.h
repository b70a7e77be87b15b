#pragma once

#include "platform/engine/base/container/Link.h"
#include "rkCode/entity/character/rkCharacterLook.h"

namespace C4 {

class ComponentEntity;
class FrustumCamera;

/// The local player's aim with the mouse. Screen positions are display pixels.
class CharacterAim {
public:
    void SetMousePosition(const Point2D& position) { mouse_ = position; }
    /// The aim line starts at the muzzle of this entity; without one, at the head.
    void SetWeaponEntity(ComponentEntity* weapon);

    /// Looks from the head of a character that stands at `feet` towards the mouse.
    void Update(const FrustumCamera& camera, const Point3D& feet);

    const Look& GetLook() const { return look_; }
    /// Where the aim line last crossed the display's border.
    const Point2D& GetBorderCrossing() const { return borderCrossing_; }

private:
    Point2D mouse_{0.0f};
    Link<ComponentEntity> weapon_;
    Look look_;
    Point2D borderCrossing_{0.0f};
};

} // namespace C4
