// The rules, on the server: everybody against everybody, until somebody has "fragLimit" kills.

const RESPAWN_DELAY = 3000; // ms
const INTERMISSION = 8000;  // ms
const PING_INTERVAL = 3000; // ms

class FreeForAll extends Mod {
    name = null;
    members = null; // By player id.
    spawnIndex = 0;
    winner = NOBODY;
    nextRoundTime = 0;
    pingTime = 0;

    constructor(modeName, view) {
        base.constructor(modeName, view);
        name = modeName;
        members = {};
    }

    function Start() { bots.Open(); }

    function Cleanup() {
        bots.Close();
        members.clear();
        winner = NOBODY;
    }

    function Tick(milliseconds) {
        if (IsOver() && now >= nextRoundTime)
            BeginRound();
        foreach (member in members)
            if (member.spawnTime != null && now >= member.spawnTime)
                Spawn(member);
        if (now >= pingTime)
            SendPings();
        bots.Update();
    }

    // Players

    function PlayerSyncEvent(player) {
        foreach (member in members)
            Tell(player, "score", GetScore(member));
        Tell(player, "round", GetRound());
    }

    function PlayerConnectEvent(player) {
        members[player.GetPlayerId()] <- Member(player);
        GameBase.Info(player.GetPlayerName() + " joined");
        if (player.LocalPlayer())
            PlayerSyncEvent(player);
        if (player.Bot())
            PlayerSpawnEvent(player);
    }

    // Asks for a player's first trooper. Those after it come unasked.
    function PlayerSpawnEvent(player) {
        local member = Find(player.GetPlayerId());
        if (member && member.spawnTime == null && !member.trooper)
            member.spawnTime = now;
    }

    function PlayerDisconnectEvent(player, timedOut) {
        local member = members.rawdelete(player.GetPlayerId());
        if (!member)
            return;
        GameBase.Info(player.GetPlayerName() + (timedOut ? " timed out" : " left"));
        RemoveTrooper(member);
    }

    function Find(id) { return id in members ? members[id] : null; }

    function Spawn(member) {
        member.spawnTime = null;
        // Steps of one to three keep those who come at the same time apart.
        spawnIndex = (spawnIndex + 1 + GameBase.RandomInt(3)) % mods.GetSpawnPointCount(0);
        local type = !member.bot ? OrangeTrooper : member.id % 2 == 0 ? TealTrooper : RedTrooper;
        SpawnPlayer(member.player, mods.GetSpawnPoint(0, spawnIndex), type);
        local trooper = member.GetEntity();
        member.trooper = trooper;
        trooper.SetHealth(FULL_HEALTH);
        trooper.GiveWeapon(Rifle.id, Rifle.stats.ammo);
        trooper.holder.SetWeapon(Rifle.id);
    }

    function RemoveTrooper(member) {
        if (!member.trooper)
            return;
        member.trooper.dead = true;
        member.trooper.RemoveEntity();
        member.trooper = null;
    }

    // Scoring

    function RecordDeath(trooper) {
        local victim = Find(trooper.GetEntityPlayerId());
        if (!victim || victim.trooper != trooper)
            return;
        local killer = Find(trooper.killer) || victim;
        victim.deaths++;
        victim.trooper = null;
        victim.spawnTime = now + RESPAWN_DELAY;
        killer.kills += killer == victim ? -1 : 1;
        GameBase.Info(DescribeKill(killer, victim, trooper.causeOfDeath));
        TellAll("score", GetScore(victim));
        TellAll("score", GetScore(killer));
        TellAll("kill", [killer.id, victim.id, trooper.causeOfDeath]);

        local limit = GetNumber("fragLimit");
        if (limit > 0 && killer.kills >= limit && !IsOver())
            EndRound(killer);
    }

    function IsOver() { return winner != NOBODY; }

    function EndRound(member) {
        winner = member.id;
        nextRoundTime = now + INTERMISSION;
        GameBase.Info(member.GetName() + " won the round");
        TellAll("round", GetRound());
    }

    function BeginRound() {
        winner = NOBODY;
        TellAll("round", GetRound());
        foreach (member in members) {
            member.kills = member.deaths = 0;
            TellAll("score", GetScore(member));
            if (member.trooper)
                member.spawnTime = now + RESPAWN_DELAY / 10; // By then the old trooper is gone.
            RemoveTrooper(member);
        }
    }

    // Messages, for FreeForAllClient.MessageEvent

    function GetScore(member) { return [member.id, member.kills, member.deaths, member.player.GetPlayerPing()]; }
    function GetRound() { return [GetNumber("fragLimit"), winner]; }

    function SendPings() {
        pingTime = now + PING_INTERVAL;
        foreach (member in members)
            if (!member.bot)
                TellAll("score", GetScore(member));
    }

    function Tell(player, name, fields) {
        if (player && !player.Bot())
            SendMessage(player, name, Join(fields));
    }

    function TellAll(name, fields) { SendMessageAll(name, Join(fields)); }
    function Join(fields) { return fields.len() > 0 ? fields.reduce(@(text, field) text + "|" + field) + "" : ""; }
}
