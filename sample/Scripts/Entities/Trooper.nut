// The players' figure. Every machine animates it; health and shots are the server's business.

const FULL_HEALTH = 100;
const SPAWN_PROTECTION = 1500; // ms
const DROP_LIFETIME = 15000;   // ms
const BLAST_PUSH = 13.0;       // m/s
const OWN_BLAST_SHARE = 0.4;
const FALL_DELAY = 120;        // ms off the ground that still count as running, as on the way down a ramp
const JET_DELAY = 150;         // ms that the jet burns on, so that hovering in bursts does not flicker
const HAND = 0;                // The attach point.
const NOBODY = 0;              // As a player's id.

enum Pose { IDLE, RUN, BACKWARD, FALL, FLY, JUMP, DIE }

class Trooper extends Entity {
    character = null;
    animator = null;
    holder = null;
    attachable = null;
    jet = null;   // An effect; null on a dedicated server.
    hands = null; // Only the local player's trooper has them.

    weaponId = null;
    weaponModel = null;
    pose = Pose.IDLE;
    x = 0.0; // The feet.
    z = 0.0;
    groundTime = 0;
    jetEnd = 0;
    dead = false;

    // On the server.
    health = FULL_HEALTH;
    spawnTime = 0;
    repairTime = 0;
    killer = NOBODY;
    causeOfDeath = "Accident";

    function Init() {
        character = PlayerCharacter2D.Cast(FindComponent(kPlayerCharacter2D));
        animator = CharacterAnimator.Cast(FindComponent(kAnimator));
        holder = WeaponHolder2.Cast(FindComponent(kWeaponHolder2));
        attachable = Attachable.Cast(FindComponent(kAttachable));
        if (effects.shown)
            jet = Effect.Cast(FindComponent(kEffect)).GetEffect(0);
        if (Local())
            hands = Hands(holder);
        spawnTime = now;
        effects.PlayOn("Spawn", this);
    }

    function Tick() {
        local position = GetPosition().Get();
        local next = dead ? Pose.DIE : ChoosePose(position[2] > z);
        x = position[0];
        z = position[2];
        if (next != pose)
            ChangePose(next);
        // These do nothing while the animation plays, or while another fades in.
        animator.PlayBodyAnimation(pose);
        animator.PlayLegAnimation(pose);
        animator.SetSpineTwist(dead ? 0.0 : hands ? character.GetLocalLookAltitude() : character.GetLookAltitude());
    }

    function ChoosePose(rising) {
        local keys = hands ? character.GetLocalMoveDirection() : character.GetMoveDirection();
        if (character.OnGround())
            groundTime = now;
        if (keys & character.MOVE_FLY)
            jetEnd = now + JET_DELAY;
        if (now < jetEnd)
            return Pose.FLY;
        if (groundTime != now && rising && pose != Pose.FLY && pose != Pose.FALL)
            return Pose.JUMP;
        if (now - groundTime > FALL_DELAY)
            return Pose.FALL;

        local right = (keys & character.MOVE_RIGHT) != 0;
        if (right == ((keys & character.MOVE_LEFT) != 0))
            return Pose.IDLE;
        local look = hands ? character.GetLocalLookDirection() : character.GetLookDirection();
        return right == (look == character.LOOK_RIGHT) ? Pose.RUN : Pose.BACKWARD;
    }

    function ChangePose(next) {
        if (jet && next == Pose.FLY)
            jet.Play(0);
        else if (jet && pose == Pose.FLY)
            jet.Stop();
        if (hands && next == Pose.JUMP)
            GuiMgr.PlaySound("Sound/Jump");
        pose = next;
    }

    // The weapon holder's events. The owner gets most of them twice: from its own hands, and then from the server. An
    // id may be anything that a peer cares to send.

    function IsNews(fromServer) { return fromServer != Local(); }

    function SyncCollect(id, collected) {
        if (hands && collected && id in weapons)
            hands.Take(id);
    }

    function SyncWeapon(id, fromServer) {
        if (!fromServer && hands)
            hands.OnSwitch();
        if (IsNews(fromServer))
            Wield(id in weapons && !dead ? id : null);
    }

    function AttackWeapon(id, fromServer) {
        if (!weaponModel || !(id in weapons))
            return;
        if (IsNews(fromServer))
            effects.PlayOn(weapons[id].stats.muzzle, weaponModel, "muzzle");
        if (!fromServer && hands)
            hands.OnShot();
        if (fromServer && network.IsServer())
            Fire(id);
    }

    function DropWeapon(id, fromServer) {
        if (!fromServer)
            return Wield(null);
        LeaveBehind(id);
        if (id == holder.GetWeapon())
            holder.SetWeapon(-1); // The others are not told of a drop.
    }

    function Wield(id) {
        if (id == weaponId)
            return;
        weaponId = id;
        attachable.DetachEntity(HAND);
        weaponModel = id == null ? null : attachable.AttachEntity(HAND, weapons[id], Transform());
        character.SetWeaponEntity(weaponModel);
    }

    function KillEvent(value) {
        dead = true;
        Hitbox.Cast(FindComponent(kHitbox)).Disable();
        effects.PlayOn("Death", this);
        if (network.IsServer()) {
            if (holder.GetWeapon() > Rifle.id)
                LeaveBehind(holder.GetWeapon());
            Rules().RecordDeath(this);
        }
        holder.Disable();
        Wield(null);
    }

    // The rest runs on the server only.

    function Fire(id) {
        if (holder.GetAmmo(id) == 0)
            holder.SetAmmo(id, 0); // The owner may have counted a shot less.
        weapons[id].Fire(this, weaponModel, character.GetLookDirection(), character.GetLookAltitude());
    }

    // These three are false if there is no use for the gift.
    function GiveWeapon(id, ammo) {
        local isNew = !holder.GetCollect(id);
        local gained = GiveAmmo(id, ammo);
        holder.SetCollect(id, true);
        return isNew || gained;
    }

    function GiveAmmo(id, ammo) {
        local before = holder.GetAmmo(id);
        holder.SetAmmo(id, before + ammo);
        return holder.GetAmmo(id) > before;
    }

    function Heal(amount) {
        if (health == FULL_HEALTH)
            return false;
        SetHealth(health + amount);
        return true;
    }

    function LeaveBehind(id) {
        local ammo = holder.GetAmmo(id);
        holder.SetAmmo(id, 0);
        if (ammo > 0)
            weaponPickups[id].Drop(this, ammo);
    }

    function SetHealth(value) {
        health = Clamp(value, 0, FULL_HEALTH);
        Rules().Tell(GetEntityPlayer(), "health", [health]);
    }

    // A box's value is the percentage of the damage that a ray does there.
    function HitboxEvent(percent, attacker, stats) {
        Hurt("projectile" in stats ? stats.damage : stats.damage * percent / 100, attacker, stats.title);
    }

    function SplashDamageEvent(attacker, stats, factor, where) {
        local own = attacker && attacker.GetPlayerId() == GetEntityPlayerId();
        character.SetExternalForce(where, BLAST_PUSH * factor);
        Hurt((stats.damage * factor * (own ? OWN_BLAST_SHARE : 1.0)).tointeger(), attacker, stats.title);
    }

    // `attacker` is null for the level's hazards, and for a player who has left.
    function Hurt(damage, attacker, cause) {
        if (dead || Rules().IsOver() || now - spawnTime < SPAWN_PROTECTION)
            return;
        SetHealth(health - damage);
        Rules().Tell(attacker, "hit", []);
        if (health == 0) {
            killer = attacker ? attacker.GetPlayerId() : NOBODY;
            causeOfDeath = cause;
            character.Kill(0);
        }
    }
}

local function NewAnimations() {
    local poses = ["idle", "run", "backward", "fall", "fly", "jump", "die"]; // In the order of Pose.
    local list = AnimationList.New("Trooper");
    list.ReserveMemory(poses.len());
    foreach (pose, name in poses)
        list.Add("Model/Trooper#" + name, true, pose < Pose.JUMP, 110.0);
    return list;
}

local function NewHitbox() {
    local hitbox = Hitbox.New();
    hitbox.Add("head", 180, Vector(0.4, 0.4, 0.4), Transform(0, 0, 0.15));
    hitbox.Add("chest", 100, Vector(0.6, 0.6, 0.5), Transform(0, 0, 0.05));
    hitbox.Add("hips", 80, Vector(0.45, 0.5, 0.95), Transform(0, 0, -0.42));
    return hitbox;
}

local function NewAttachable() {
    local attachable = Attachable.New();
    attachable.AddAttach("hand");
    return attachable;
}

// The one who stands in the main menu.
class Mascot extends Entity {
    function Init() { Attachable.Cast(FindComponent(kAttachable)).AttachEntity(HAND, RocketLauncher, Transform()); }
}

function DefineTroopers() {
    local animations = NewAnimations();
    foreach (colour, model in {Orange = "Trooper", Teal = "TrooperTeal", Red = "TrooperRed"}) {
        local type = EntityType(colour + "Trooper", model, Trooper, [
            CharacterAnimator.New(animations, Pose.IDLE, "spine", 1), PlayerCharacter2D.New(0.6, 1.7), NewHitbox(),
            NewAttachable(), WeaponHolder2.New()]);
        type.AddEffect("Jet", "jet", false);
        type.SetReplicate(true);
    }
    EntityType("MenuTrooper", "Trooper", Mascot, [BlendAnimator.New(animations, Pose.IDLE), NewAttachable()]);
}
