// What a player knows of the game. It comes from a server, so nothing is taken on trust.

// The server's messages: the kinds of their fields (integer or string), and the method that gets them.
local messages = {
    health = {fields = "i", method = "OnHealth"},
    hit = {fields = "", method = "OnHit"},
    score = {fields = "iiii", method = "OnScore"},
    kill = {fields = "iis", method = "OnKill"},
    round = {fields = "ii", method = "OnRound"}
};

// Null unless the data has fields of exactly those kinds.
local function ParseFields(data, kinds) {
    local fields = split(data, "|");
    if (fields.len() != kinds.len())
        return null;
    foreach (i, kind in kinds)
        if (kind == 'i')
            fields[i] = ToInteger(fields[i]);
    return fields.find(null) == null ? fields : null;
}

class FreeForAllClient extends ModClient {
    playing = false;
    members = null; // By player id.
    me = null;
    health = 0;
    fragLimit = 0;
    over = false;

    constructor(name) {
        base.constructor(name);
        members = {};
    }

    // The title of the scores while a round goes on.
    function GetGoal() { return fragLimit > 0 ? "First to " + fragLimit + " kills" : "Free for all"; }

    // Null while the local player is dead.
    function GetTrooper() {
        local entity = playing ? me.GetEntity() : null;
        return entity && entity.hands ? entity : null;
    }

    function Find(id) { return id in members ? members[id] : null; }

    function Add(player) {
        if (!Find(player.GetPlayerId()))
            members[player.GetPlayerId()] <- Member(player);
        scoreList.Invalidate();
        return Find(player.GetPlayerId());
    }

    function Initalize(player) {
        members.clear(); // Of an attempt to join that came to nothing.
        me = Add(mods.GetLocalPlayer());
        playing = true;
        ShowGame();
    }

    function Cleanup() {
        playing = over = false;
        members.clear();
        me = null;
        health = 0;
        ShowMenus();
    }

    function PlayerInitEvent(player) {
        Add(player);
        if (player.LocalPlayer()) {
            GameBase.Info("Entered the game as " + player.GetPlayerName());
            SpawnRequest();
        }
    }

    function PlayerConnectEvent(player) { Announce(Add(player), " joined"); }

    function PlayerDisconnectEvent(player, timedOut) {
        local member = members.rawdelete(player.GetPlayerId());
        scoreList.Invalidate();
        if (member)
            Announce(member, timedOut ? " timed out" : " left");
    }

    function RenameEvent(player, name) { Announce(Add(player), " is now " + name); }

    function ChatEvent(player, text) {
        GameBase.Info(player.GetPlayerName() + " says: " + text);
        hud.talk.Add([[Color.ACCENT, player.GetPlayerName() + ": "], [Color.TEXT, text]]);
    }

    function Announce(member, news) {
        Report(member.GetName() + news);
        hud.talk.Add([[Color.DIM, member.GetName() + news]]);
    }

    // A host's rules have reported it already.
    function Report(text) {
        if (!network.IsServer())
            GameBase.Info(text);
    }

    function MessageEvent(name, data) {
        local fields = playing && messages.rawin(name) ? ParseFields(data, messages[name].fields) : null;
        if (!fields)
            return;
        fields.insert(0, this);
        this[messages[name].method].acall(fields);
    }

    function OnHealth(value) {
        if (value < health)
            hud.ShowPain();
        health = Clamp(value, 0, FULL_HEALTH);
    }

    function OnHit() { hud.ShowHit(); }

    function OnScore(id, kills, deaths, ping) {
        local member = Find(id);
        if (!member)
            return;
        member.kills = kills;
        member.deaths = deaths;
        member.ping = ping;
        scoreList.Invalidate();
    }

    function OnKill(killerId, victimId, cause) {
        local killer = Find(killerId), victim = Find(victimId);
        if (!killer || !victim)
            return;
        Report(DescribeKill(killer, victim, cause));
        hud.ShowKill(killer, victim, cause);
        if (victim == me) {
            health = 0;
            hud.ShowHeadline(killer == me ? "You died" : killer.GetName() + " got you");
        } else if (killer == me) {
            hud.ShowHeadline("You got " + victim.GetName());
        }
    }

    function OnRound(limit, winnerId) {
        fragLimit = limit;
        over = winnerId != NOBODY;
        scoreList.SetWinner(Find(winnerId));
    }
}
