#pragma once

namespace C4 {

/// "WeaponHolder2", "Weapon" and "Projectile".
void RegisterWeaponScriptClasses();

} // namespace C4
