// A player's standing. The server and each client keep their own.
class Member {
    player = null;
    id = NOBODY;
    bot = false;
    kills = 0;
    deaths = 0;
    ping = 0;
    trooper = null;   // Server: the living one,
    spawnTime = null; // or when the next is due, if one is.

    constructor(who) {
        player = who;
        id = who.GetPlayerId();
        bot = who.Bot();
    }

    function GetName() { return player.GetPlayerName(); }
    function GetEntity() { return player.GetPlayerEntity(); }
}

// The members of a table, the best first.
function Ranked(members) {
    local list = [];
    foreach (member in members)
        list.append(member);
    list.sort(@(a, b) (b.kills <=> a.kills) || (a.deaths <=> b.deaths) || (b.id <=> a.id));
    return list;
}

function DescribeKill(killer, victim, cause) {
    return killer.GetName() + (killer == victim ? " died" : " killed " + victim.GetName()) + " (" + cause + ")";
}
