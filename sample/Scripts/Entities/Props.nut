// The level's other moving and acting things.

const DRONE_PAUSE = 6000;   // ms
const DRONE_FLIGHT = 20000; // ms
const COIL_DAMAGE = 40;
const REPAIR_PAUSE = 10000; // ms

// Crosses the sky again and again.
class Drone extends Entity {
    function GetMover() { return PathMover.Cast(FindComponent(kPath)); }
    function Init() { GetMover().FollowPath("dronePath", DRONE_PAUSE, DRONE_FLIGHT); }
    function EndPathMovement() { GetMover().ResetPath(); }
}

// Shocks whoever comes near.
class ArcCoil extends Entity {
    function TriggerEvent(trooper) { trooper.Hurt(COIL_DAMAGE, null, "Arc coil"); }
}

// The world file gives this name to the controller of the repair bay's trigger.
function RepairBayEntered(trooper) {
    if (trooper && now >= trooper.repairTime && trooper.Heal(FULL_HEALTH))
        trooper.repairTime = now + REPAIR_PAUSE;
}

// The world file gives this name to the trigger far below the level, which catches whoever falls out of it.
function FellOut(trooper) {
    if (trooper)
        trooper.Hurt(FULL_HEALTH, null, "Fall");
}

function DefineProps() {
    EntityType("BannerType", "Banner", Entity, [Wind.New()]);
    EntityType("DroneType", "Drone", Drone, [PathMover.New()]);
    local reach = Trigger.New(SPHERE_TRIGGER, Vector(0.7, 0.7, 0.7), Transform(0, 0, 1));
    EntityType("ArcCoilType", "ArcCoil", ArcCoil, [reach]).AddEffect("Arc", "tip", true);
}
