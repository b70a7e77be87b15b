// Hosting and joining, and the server lists.

const PROTOCOL = 1;
const LIST_KEY = "sample"; // Keeps these servers apart from those of other games.
const JOIN_ATTEMPTS = 30;  // A search takes a second.

enum QueryKey { HOSTNAME = 1, HOSTPORT = 2, MAPNAME = 3, MODE = 4, NUMPLAYERS = 5, MAXPLAYERS = 6 }

class Network extends NetworkManager {
    constructor() { base.constructor("network", PROTOCOL); }

    function Leave() { IsServer() ? StopServer() : DisconnectLan(); }

    function GetMapInfoEvent(map, info) { info.SetValid(true); }

    function ConnectLanFailureEvent(reason) {
        local reasons = ["The server does not answer.", "The server runs another version.", "That is not a server.",
                         "The server is full."];
        Complain(reason in reasons ? reasons[reason] : "Could not join the server.");
    }

    function ConnectionLanLostEvent(timedOut, reason) {
        Complain(timedOut ? "The connection was lost." : reason != "" ? reason : "The server has closed.");
    }

    function MapErrorEvent(map, major, minor, url) { Complain("The server has another version of its map."); }
}

// Tells browsers about the hosted game, and searches for others.
class Online extends GameSpyManagerBase {
    listener = null; // Has ServerFound(server) and SearchEnded(failed).

    constructor() { base.constructor("online", "", "torvane", LIST_KEY, 0, 0); }

    function Announce() {
        ScriptInit();
        for (local key = QueryKey.HOSTNAME; key <= QueryKey.MAXPLAYERS; key++)
            AddServerQueryKey(key);
    }

    // A dedicated server is asked before its game has begun.
    function ServerKeyCallback(key, buffer) {
        local rules = Rules();
        switch (key) {
        case QueryKey.HOSTNAME:   return buffer.AddString(GameBase.GetVariable("ServerName"));
        case QueryKey.HOSTPORT:   return buffer.AddInteger(network.GetPort());
        case QueryKey.MAPNAME:    return buffer.AddString(network.GetCurrentMap());
        case QueryKey.MODE:       return buffer.AddString(rules ? rules.name : "");
        case QueryKey.NUMPLAYERS: return buffer.AddInteger(rules ? rules.members.len() - bots.Count() : 0);
        case QueryKey.MAXPLAYERS: return buffer.AddInteger(GetNumber("ServerMaxPlayers"));
        }
    }

    function PlayerConnectEvent() { SendHeartbeat(); }
    function PlayerDisconnectEvent() { SendHeartbeat(); }

    // False for the internet when no master has answered.
    function Search(lan, newListener) {
        listener = newListener;
        return StartServerBrowsing(lan, true, "");
    }

    function ServerUpdated(server, complete) {
        if (complete)
            listener.ServerFound(server);
    }

    function QueryFinishedResult(failed) { listener.SearchEnded(failed); }

    function Join(server) {
        network.ConnectLan(server.GetServerInfo());
        HaltServerBrowsing();
    }
}
