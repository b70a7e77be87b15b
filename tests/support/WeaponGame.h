#pragma once

#include "platform/engine/network/Player.h"
#include "tests/support/EntityTest.h"

namespace C4::test {

/// Writes a game for `WriteNetGame`'s tests in which there is something to shoot with, and at. `setup` runs after these
/// have been defined:
///
/// - `Soldier`, with a weapon holder and a hitbox of value 300: a cube of size 1 around (0, 0, 1). Its muzzle is at
///   (1, 0.25, 1), so it is its own weapon. `Holder(entity)` is its holder.
/// - `Rifle`, whose weapon is `rifle` and has the id 0, and a second weapon with the id 1.
/// - `Rocket`, whose numbers are `rocket`. `projectile` has the constants.
///
/// All their events are noted and have hooks. A `PositionData` is noted as "impact<start", each as "x/y/z" to two
/// places. A `Quiet()` script notes nothing.
void WriteWeaponGame(TestEngine& engine, std::string_view setup = "", std::string_view nodes = "");

/// Server: spawns a soldier as the entity of a player, and stores it in the global `name`.
ComponentEntity* SpawnSoldier(std::string_view name, const Point3D& position, PlayerKey player);

} // namespace C4::test
