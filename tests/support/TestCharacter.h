#pragma once

#include <string_view>

namespace C4::test {

/// For `NetTest`: a floor at z = 0 from x = -100 to a wall at x = 20.
inline constexpr std::string_view kArenaNodes = R"(
    {"at": [-100, -2, -1], "box": [121, 4, 1]},
    {"at": [20, -2, 0], "box": [1, 4, 50]})";

/// For `NetTest`, with an empty model in `kHeroModel`: a player who asks to spawn becomes a character of radius 0.6
/// whose origin rests on the ground. The globals `hero` and `body` are the newest one's entity and component.
inline constexpr std::string_view kHeroModel = "Models/Hero.gltf";
inline constexpr std::string_view kHeroScript = R"nut(
ActiveEntities <- {};
hero <- null;
body <- null;

function RemoveEntity(name) {
    Note("RemoveEntity", name);
    delete ActiveEntities[name];
}

class Hero extends Entity {
    function Init() {
        ::hero = this;
        ::body = PlayerCharacter2D.Cast(FindComponent(kPlayerCharacter2D));
    }
    function KillEvent(value) {
        ::Note("KillEvent", value);
        if ("KillEvent" in ::hooks) ::hooks.KillEvent.call(getroottable());
    }
}

class HeroDefinition extends EntityDefinition {
    function CreateEntity(playerKey, name) {
        ActiveEntities[name] <- Hero(name, playerKey);
        Entity.SetObjectRoot(ActiveEntities[name], ActiveEntities);
    }
}

function Spawn(player) { ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), heroes); }

function Setup() {
    ::camera <- CameraManager("camera");
    ::prototype <- PlayerCharacter2D.New(0.8, 2.0);
    ::heroes <- HeroDefinition("heroes", "Models/Hero", "Hero");
    heroes.AddComponent(prototype);
    heroes.SetReplicate(true);
    hooks["Mod.PlayerSpawnEvent"] <- Spawn;
}
)nut";

} // namespace C4::test
