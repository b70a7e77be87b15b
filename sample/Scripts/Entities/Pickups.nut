const PICKUP_RESPAWN = 15; // s
const PACK_HEALTH = 50;

// A subclass has GiveTo(trooper), which is false if the trooper has no use for it.
class Pickup extends Entity {
    available = true;

    function CollectEvent(trooper) {
        if (available && GiveTo(trooper))
            Collectable.Cast(FindComponent(kCollectable)).Respawn(PICKUP_RESPAWN, trooper);
    }

    function ClientCollectEvent(trooper) {
        available = false;
        if (trooper)
            effects.PlayOn("Pickup", trooper, "chest");
    }

    function ClientSpawnEvent() { available = true; }
}

class HealthPack extends Pickup {
    function GiveTo(trooper) { return trooper.Heal(PACK_HEALTH); }
}

class AmmoPack extends Pickup {
    function GiveTo(trooper) {
        local taken = false;
        foreach (weapon in weapons)
            if (trooper.holder.GetCollect(weapon.id) && trooper.GiveAmmo(weapon.id, weapon.stats.ammo / 2))
                taken = true;
        return taken;
    }
}

class WeaponPickup extends Pickup {
    ammo = null; // What its last owner left in a dropped one.

    function GiveTo(trooper) {
        local weapon = GetEntityDefinition().weapon;
        return trooper.GiveWeapon(weapon.id, ammo || weapon.stats.ammo);
    }
}

class PickupType extends EntityType {
    constructor(model, madeClass) {
        base.constructor(model + "Type", model, madeClass, [Rotator.New(), Collectable.New()]);
        SetReplicate(true);
    }
}

class WeaponPickupType extends PickupType {
    weapon = null;

    constructor(weaponType) {
        base.constructor(EntityDefinition.GetObjectName(weaponType) + "Pickup", WeaponPickup);
        weapon = weaponType;
    }

    function Drop(trooper, ammo) {
        newest = null;
        Collectable.Spawn(this, trooper, DROP_LIFETIME);
        if (newest)
            newest.ammo = ammo;
    }
}

function DefinePickups() {
    PickupType("HealthPack", HealthPack);
    PickupType("AmmoPack", AmmoPack);
    Global("weaponPickups", weapons.map(@(weapon) WeaponPickupType(weapon)));
}
