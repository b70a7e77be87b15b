#include "tests/support/WeaponGame.h"

#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/net/rkGamePlayer.h"
#include "tests/support/TestScene.h"

namespace C4::test {

namespace {

constexpr std::string_view kWeaponScript = R"nut(
function Round(number) { return (number * 100 + (number < 0 ? -0.5 : 0.5)).tointeger() / 100.0; }
function Place(vector) { return ::Join(vector.Get().map(@(n) "" + ::Round(n)), "/"); }

function Show(value) {
    if (value instanceof ::Entity) return value.GetEntityPlayerId() + "'s";
    if (value instanceof ::PositionData) {
        return ::Place(value.GetImpactPosition()) + "<" + ::Place(value.GetStartPosition());
    }
    return typeof value == "float" ? ::Round(value) : value;
}

function Quiet() { ::Note = function(...) {} }

function Noting(names, prefix = "") {
    local events = {};
    foreach (name in names) {
        local event = prefix + name;
        events[name] <- function(...) {
            ::CallWith(::Note, [event], vargv.map(@(value) ::Show(value)));
            if (event in ::hooks) ::CallWith(::hooks[event], [], vargv);
        }
    }
    return events;
}

function DefineWithEvents(name, component, events) {
    local definitionClass = class extends EntityDefinition {};
    foreach (event, handler in Noting(events)) definitionClass[event] <- handler;
    local definition = definitionClass(name, "Soldier", name);
    definition.AddComponent(component);
    getroottable()[name] <- definition;
}

function Holder(entity) { return WeaponHolder2.Cast(entity.FindComponent(kWeaponHolder2)); }

function DefineWeapons() {
    local hitbox = Hitbox.New();
    hitbox.Add("chest", 300, Vector(1, 1, 1), Transform());
    local events = Noting(["AttackWeapon", "SyncWeapon", "SyncAmmo", "SyncCollect", "DropWeapon", "HitboxEvent"]);
    events.SplashDamageEvent <- Noting(["SplashDamageEvent"], "Victim.").SplashDamageEvent;
    Define("Soldier", [WeaponHolder2.New(), hitbox], events, "Soldier");

    ::rifle <- Weapon.New();
    DefineWithEvents("Rifle", rifle, ["RayHitVoidEvent", "RayHitGeometryEvent", "RayHitPlayerEvent"]);
    Define("Pistol", [Weapon.New()], {}, "Soldier");

    ::projectile <- Projectile.New(null);
    ::rocket <- projectile.GetProjectileDefinition();
    DefineWithEvents("Rocket", projectile, ["DestroyEvent", "HitGeometryEvent", "HitPlayerEvent", "SplashDamageEvent",
        "BounceEvent", "StopEvent"]);
}
)nut";

} // namespace

void WriteWeaponGame(TestEngine& engine, std::string_view setup, std::string_view nodes) {
    engine.data.Write("Soldier.gltf", MakeGltf(R"([{"name": "chest", "bone": true, "at": [0, 0, 1]},
                                                   {"name": "muzzle", "at": [1, 0.25, 1]}])"));
    WriteNetGame(engine,
                 String(kDefineScript) + String(kWeaponScript) + "function Setup() {\nDefineWeapons();\n" +
                     String(setup) + "\n}",
                 nodes);
}

ComponentEntity* SpawnSoldier(std::string_view name, const Point3D& position, PlayerKey player) {
    ComponentEntity* entity =
        SpawnEntity(*EvalObject("Soldier").GetInstance<EntityDefinition>(), position, K::x_unit, player);
    if (GamePlayer* owner = FindPlayer(player)) {
        owner->SetEntity(entity);
    }
    ScriptVM::GetRootTable().SetValue(name, entity->GetScriptInstance());
    return entity;
}

} // namespace C4::test
