// What a bot wants, and whom it shoots at. To keep 32 of them cheap, each steers only a few times in a second, looks
// about less often, and plans a route more rarely still.

const THINK_INTERVAL = 60;  // ms
const LOOK_INTERVAL = 300;  // ms
const PLAN_INTERVAL = 1500; // ms
const REACTION_TIME = 600;  // ms
const SIGHT = 14.0;         // m: about half a screen
const FIGHT_DISTANCE = 6.0; // m
const DODGE = 3.0;          // m
const AIM_ERROR = 0.2;      // radians
const AIM_EASING = 0.4;     // The share of the way that the aim turns in a thought.
const GUN_HEIGHT = 1.3;     // m
const LOW_HEALTH = 50;
const RAY_HIT_ENTITY = 2;

class BotBrain {
    member = null;
    pilot = null;
    trooper = null;
    target = null; // A trooper in sight.
    errand = null; // A pick-up.
    aimError = 0.0;
    firing = false;
    thinkTime = 0;
    lookTime = 0;
    planTime = 0;
    fireTime = 0;

    constructor(bot, navigation) {
        member = bot;
        pilot = BotPilot(navigation);
    }

    function Think() {
        thinkTime = now + THINK_INTERVAL;
        if (trooper != member.trooper) {
            trooper = member.trooper;
            target = errand = null;
            firing = false;
            planTime = 0;
            return; // A new trooper knows its place after its first frame.
        }
        if (!trooper)
            return;
        if (now >= lookTime)
            Look();
        if (now >= planTime || pilot.HasArrived())
            Plan();
        pilot.Steer(trooper);
        Aim();
        Fight();
    }

    function Look() {
        lookTime = now + LOOK_INTERVAL;
        aimError = Scatter(AIM_ERROR);
        if (target && Sees(target))
            return;
        local nearest = FindNearestEnemy();
        target = nearest && Sees(nearest) ? nearest : null;
        fireTime = now + REACTION_TIME;
    }

    function DistanceTo(other) { return Hypot(other.x - trooper.x, other.z - trooper.z); }

    function FindNearestEnemy() {
        local nearest = null, least = SIGHT;
        foreach (rival in Rules().members) {
            local other = rival.trooper;
            if (other && other != trooper && fabs(other.x - trooper.x) < least && DistanceTo(other) < least) {
                nearest = other;
                least = DistanceTo(other);
            }
        }
        return nearest;
    }

    function Sees(other) {
        if (other.dead || DistanceTo(other) > SIGHT)
            return false;
        local from = Vector(trooper.x, 0, trooper.z + GUN_HEIGHT), to = Vector(other.x, 0, other.z + GUN_HEIGHT);
        return bots.ShootRay(from, to, trooper, false)[0] == RAY_HIT_ENTITY;
    }

    // A bot that is healthy and well armed keeps near its enemy. Any other fights on the way to a pick-up.
    function Plan() {
        planTime = now + PLAN_INTERVAL;
        if (target && trooper.health > LOW_HEALTH && IsWellArmed()) {
            local offset = (trooper.x < target.x ? -FIGHT_DISTANCE : FIGHT_DISTANCE) + Scatter(DODGE);
            if (pilot.SetCourse(trooper, target.x + offset, target.z + Max(0.0, Scatter(DODGE))))
                return;
        }
        if (!errand || !errand.available || pilot.HasArrived())
            errand = ChooseErrand();
        local place = errand ? errand.GetPosition().Get() : null;
        if (!place || !pilot.SetCourse(trooper, place[0], place[2] - BODY_CENTRE)) {
            errand = null;
            pilot.Wander(trooper);
        }
    }

    function ChooseErrand() {
        local need = trooper.health <= LOW_HEALTH ? HealthPack : IsWellArmed() ? Pickup : WeaponPickup;
        local choices = [];
        foreach (entity in ActiveEntities)
            if (entity instanceof need && entity.available && entity != errand)
                choices.append(entity);
        return choices.len() > 0 ? Pick(choices) : null;
    }

    // At the target, or else ahead.
    function Aim() {
        local character = trooper.character;
        local dx = target ? target.x - trooper.x : pilot.heading, altitude = 0.0;
        if (target && trooper.weaponId != null) {
            local lob = weapons[trooper.weaponId].stats.lob * fabs(dx);
            altitude = atan2(target.z + BODY_CENTRE - trooper.z - GUN_HEIGHT, fabs(dx)) + lob + aimError;
        }
        local old = character.GetLookAltitude();
        character.SetLookDirection(dx < 0 ? character.LOOK_LEFT : character.LOOK_RIGHT);
        character.SetLookAltitude(old + (altitude - old) * AIM_EASING);
    }

    // The last one that is loaded; null if none is.
    function ChooseWeapon() {
        for (local id = weapons.len() - 1; id >= 0; id--)
            if (trooper.holder.GetAmmo(id) > 0 && trooper.holder.GetCollect(id))
                return id;
        return null;
    }

    function IsWellArmed() { return (ChooseWeapon() || Rifle.id) != Rifle.id; }

    function Fight() {
        local holder = trooper.holder, best = ChooseWeapon();
        if (best != null && best != trooper.weaponId && !holder.IsAttacking2D())
            holder.SetWeapon(best);
        local armed = best != null && best == trooper.weaponId;
        local wanted = armed && target != null && !target.dead && now >= fireTime && !Rules().IsOver();
        if (wanted == firing)
            return;
        firing = wanted;
        firing ? holder.BeginAttack2D() : holder.EndAttack2D();
    }
}
