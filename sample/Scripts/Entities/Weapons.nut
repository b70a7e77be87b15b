// The three weapons. Only the server fires; every machine is told what came of it, and plays the effects.

const RAY_RANGE = 40.0; // m
const RAY_SPREAD = 3.0; // degrees

// The entities of this type are the models in the troopers' hands.
class WeaponType extends EntityType {
    weapon = null; // The component.
    id = 0;        // The index in `weapons`.
    stats = null;  // See DefineWeapons.

    constructor(name, weaponStats) {
        weapon = Weapon.New();
        id = weapon.GetWeaponId();
        stats = weaponStats;
        local values = weapon.GetWeaponDefinition();
        values.Set(weapon.SHOOT_TIME, stats.interval);
        values.Set(weapon.MAX_AMMO, 2 * stats.ammo);
        base.constructor(name, name, Entity, [weapon]);
    }
}

class RayWeapon extends WeaponType {
    // `stats` travels with the shot, to the victim's HitboxEvent.
    function Fire(shooter, model, facing, altitude) {
        weapon.ShootRay2D(shooter, model, facing, altitude, RAY_RANGE, RAY_SPREAD, stats);
    }

    function RayHitVoidEvent(shooter, where) { effects.PlayAt("Tracer", where); }
    function RayHitGeometryEvent(shooter, where) { ShowHit("Impact", where); }
    function RayHitPlayerEvent(shooter, victim, where, box) { ShowHit("Hit", where); }

    function ShowHit(effect, where) {
        effects.PlayAt("Tracer", where);
        effects.PlayAt(effect, where);
    }
}

class Launcher extends WeaponType {
    function Fire(shooter, model, facing, altitude) {
        weapon.ShootProjectile2D(stats.projectile, shooter, model, facing, altitude, stats);
    }
}

class ProjectileType extends EntityType {
    // `flight` has the names of Projectile's constants as its keys.
    constructor(name, trailNode, flight) {
        base.constructor(name, name, Entity);
        local projectile = Projectile.New(this);
        foreach (key, value in flight)
            projectile.GetProjectileDefinition().Set(projectile[key], value);
        AddComponent(projectile);
        AddEffect(name + "Trail", trailNode, true);
    }

    function DestroyEvent(projectile, where) { effects.PlayAt("Explosion", where); }
    function HitGeometryEvent(projectile, where) { DestroyEvent(projectile, where); }
    function HitPlayerEvent(projectile, victim, where) { DestroyEvent(projectile, where); }
}

function DefineWeapons() {
    // In centimetres, and centimetres a second.
    ProjectileType("Rocket", "exhaust", {SPEED = 2200, SPLASHRADIUS = 350, LIFETIME = 4000, TRANSFORM = 1});
    ProjectileType("Grenade", "body", {SPEED = 1500, SPLASHRADIUS = 400, LIFETIME = 1800, ROTATION = 1, GRAVITY = 1,
                                       BOUNCE = 1});

    // `interval` is the milliseconds between shots, and `ammo` what a pick-up holds. A bot aims `lob` radians higher
    // for each metre.
    Global("weapons", [
        RayWeapon("Rifle", {title = "Rifle", interval = 110, ammo = 80, damage = 9, muzzle = "RifleMuzzle",
                            lob = 0.0}),
        Launcher("RocketLauncher", {title = "Rocket", interval = 850, ammo = 6, damage = 85, muzzle = "RocketMuzzle",
                                    lob = 0.0, projectile = Rocket}),
        Launcher("GrenadeLauncher", {title = "Grenade", interval = 650, ammo = 8, damage = 75, muzzle = "GrenadeMuzzle",
                                     lob = 0.025, projectile = Grenade})
    ]);
}
