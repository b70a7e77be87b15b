#pragma once

#include <cstddef>
#include <cstdint>

// How to add a type of component
// ==============================
//
// 1. Here: a name and the next number, just before `kCount`. Numbers are never reused or moved: scripts, saved
//    definitions and peers know them.
// 2. The class, one file pair in entity/component (or the folder of its topic): a subclass of `Component` with
//    `static constexpr ComponentType kType`, its `Clone`, and what it overrides of the hooks in rkComponent.h.
//    `Remove` works whatever it overrides; `IgnoresRemove` is for the old types that scripts know to ignore it.
// 3. Its script class in the registration file beside it, through `DefineComponentClass` (rkComponentBinding.h),
//    called from that subsystem's registration function.
// 4. Its number for scripts: a `BindGlobalConstant` in rkComponentScriptApi.cpp.
// 5. Who may send each of its messages: a row per message of `kAddressedRules` in net/rkMessageRules.cpp. A message
//    that has none is taken from the server alone.
// 6. docs/reference/entities.md: its row in the table of types and its members; then a test through a script.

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
    kCount, ///< Not a type: one more than the last, before which a new type goes.
};

constexpr size_t kComponentTypeCount = static_cast<size_t>(ComponentType::kCount);

/// Each type of component numbers its own messages.
using ComponentMessageId = uint8_t;

} // namespace C4
