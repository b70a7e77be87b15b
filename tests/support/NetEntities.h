#pragma once

#include "tests/support/TestEngine.h"
#include "tests/support/TestScene.h"

namespace C4::test {

/// A script and nodes for `WriteNetGame` that give the entities' messages something to reach: a placed crate and a
/// pick-up, whose controllers have the indices 0 and 1, and a hero for each spawn request. The live entities are in
/// `ActiveEntities`. Their "Init" and "RemoveEntity" are noted, and have hooks, as have "CreateEntity" and "Tick".
inline constexpr std::string_view kEntityScript = R"(
ActiveEntities <- {};

function RemoveEntity(name) {
    Happen("RemoveEntity", name);
    delete ActiveEntities[name];
}

class Thing extends Entity {
    function Init() { ::Happen("Init", GetName(), GetEntityPlayerId()); }
    function Tick() { if ("Tick" in ::hooks) ::hooks.Tick.call(getroottable()); }
}

class ThingDefinition extends EntityDefinition {
    function CreateEntity(playerKey, name) {
        ::ActiveEntities[name] <- ::Thing(name, playerKey);
        ::Entity.SetObjectRoot(::ActiveEntities[name], ::ActiveEntities);
        if ("CreateEntity" in ::hooks) ::hooks.CreateEntity.call(getroottable());
    }
}

function Setup() {
    ::hero <- ThingDefinition("hero", "Hero");
    ::crate <- ThingDefinition("crate", "Crate");
    ::pickup <- ThingDefinition("pickup", "Pickup");
    pickup.AddComponent(Collectable.New());
    hooks["Mod.PlayerSpawnEvent"] <- @(player) ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), hero);
}
)";

inline constexpr std::string_view kEntityNodes = R"({"model": "Crate"}, {"at": [9, 0, 1], "model": "Pickup"})";

/// The models that the script's definitions name.
inline void WriteEntityModels(TestEngine& engine) {
    for (const String name : {"Hero", "Crate", "Pickup"}) {
        engine.data.Write(name + ".gltf", MakeGltf());
    }
}

} // namespace C4::test
