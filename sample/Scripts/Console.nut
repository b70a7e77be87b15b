// What can be typed at a dedicated server. Each command gets the words of its line.

local commands = {
    function status(words) {
        local members = Rules() ? Rules().members : {};
        GameBase.Info(format("%s on port %d: %d playing, %d of them bots", network.GetCurrentMap(), network.GetPort(),
                             members.len(), bots.Count()));
        foreach (member in Ranked(members))
            GameBase.Info(format("%4d kills %4d deaths %4d ms  %s", member.kills, member.deaths,
                                 member.player.GetPlayerPing(), member.GetName()));
    }

    function bots(words) {
        local count = words.len() == 2 ? ToInteger(words[1]) : null;
        if (count == null || count < 0 || count > MAX_BOTS)
            return GameBase.Warning("Usage: bots N, from 0 to " + MAX_BOTS);
        GameBase.SetVariable("bots", count.tostring());
    }

    function restart(words) {
        network.StopServer();
        game.HostOrQuit();
    }

    function set(words) {} // The engine has done it.
    function quit(words) { GameBase.Quit(); }
};

function RunCommand(line) {
    local words = split(line, " \t\r").filter(@(i, word) word != "");
    if (words.len() == 0)
        return;
    if (!commands.rawin(words[0]))
        return GameBase.Warning("The commands are status, bots N, set NAME VALUE, restart and quit.");
    local command = commands[words[0]];
    command(words);
}
