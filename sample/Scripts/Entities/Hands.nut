// The server drops an attack that reaches it during a change of weapon, so the trigger rests a little longer than that.
const SWITCH_TIME = 200;  // ms
const SWITCH_WAIT = 1000; // ms that the last shot can put a change off

// The local player's side of a weapon holder. It acts at once, and the holder asks the server to do the same.
class Hands {
    holder = null;
    carried = null; // By weapon id.
    current = null; // A weapon id.
    readyTime = 0;
    firing = false;
    hasFired = false;

    constructor(weaponHolder) {
        holder = weaponHolder;
        carried = array(weapons.len(), false);
    }

    function GetAmmo(id) { return holder.GetLocalAmmo(id); }

    function Take(id) {
        carried[id] = true;
        Select(id);
    }

    function Select(id) {
        if (!carried[id] || id == current)
            return;
        if (current != null)
            GuiMgr.PlaySound("Sound/Switch");
        current = id;
        readyTime = now + SWITCH_WAIT;
        holder.SetLocalWeapon(id);
    }

    function OnSwitch() { readyTime = now + SWITCH_TIME; }
    function OnShot() { hasFired = true; }

    // Passes over those that are missing or empty.
    function SelectNext(step) {
        local count = weapons.len();
        for (local i = 1; i <= count; i++) {
            local id = ((current || 0) + count + i * step) % count;
            if (carried[id] && GetAmmo(id) != 0)
                return Select(id);
        }
    }

    function Drop() {
        if (current == null)
            return;
        holder.LocalDrop(current);
        carried[current] = false;
        current = null;
        SelectNext(1);
    }

    // A shot takes a few frames to come, so the trigger stays pulled until then: the quickest click fires once.
    function PullTrigger(pulled) {
        if (pulled && (current == null || GetAmmo(current) == 0))
            SelectNext(1);
        local ready = current != null && GetAmmo(current) != 0 && now >= readyTime;
        local wanted = ready && (pulled || (firing && !hasFired));
        if (wanted == firing)
            return;
        firing = wanted;
        hasFired = false;
        firing ? holder.BeginLocalAttack2D(0.0, 0) : holder.EndLocalAttack2D();
    }
}
