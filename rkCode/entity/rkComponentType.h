#pragma once

#include <cstddef>
#include <cstdint>

namespace C4 {

/// An entity has at most one component of each type, and runs them in this order. Scripts and peers know the numbers.
enum class ComponentType : uint8_t {
    kAnimator = 0,
    kPlayerCharacter2D = 1,
    kPlayerCharacter3D = 2, ///< No component has it.
    kRotator = 3,
    kTrigger = 4,
    kWind = 5,
    kWeaponHolder2 = 6,
    kWeapon = 7,
    kAttachable = 8,
    kPath = 9,
    kHitbox = 10,
    kProjectile = 11,
    kEffect = 12,
    kCollectable = 13,
};

constexpr size_t kComponentTypeCount = 14;

/// Each type of component numbers its own messages.
using ComponentMessageId = uint8_t;

} // namespace C4
