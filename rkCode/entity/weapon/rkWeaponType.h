#pragma once

#include "platform/engine/base/container/Map.h"
#include "rkCode/entity/definition/rkDefinition.h"

namespace C4 {

/// Weapons are numbered from 0, in the order in which the scripts make them.
using WeaponId = int32_t;
constexpr WeaponId kNoWeapon = -1;

/// The entries of a weapon's `Definition`. The four in the middle are for scripts alone.
enum WeaponValue {
    kWeaponShootTime = 0, ///< Milliseconds from shot to shot.
    kWeaponLowerTime = 1,
    kWeaponRaiseTime = 2,
    kWeaponWarmupTime = 3,
    kWeaponCooldownTime = 4,
    kWeaponAmmo = 5, ///< What a holder starts with.
    kWeaponMaxAmmo = 6,
};

/// What holders know of a weapon.
struct WeaponType : MapElement<WeaponId, WeaponType> {
    WeaponId id = kNoWeapon;
    Definition definition{100, 500, 500, 0, 0, 0, 10};
};

using WeaponTypeMap = Map<WeaponId, WeaponType>;

} // namespace C4
