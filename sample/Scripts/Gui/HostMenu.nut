class HostMenu extends Screen {
    serverName = null;
    sliders = null; // By variable.

    constructor() {
        base.constructor("hostMenu", 480, 320);
        AddFrame("Host a game");
        serverName = AddEditField("Server name", 31);
        sliders = {
            bots = AddSliderField("Bots", MAX_BOTS),
            ServerMaxPlayers = AddSliderField("Seats for people", 16),
            fragLimit = AddSliderField("Kills to win", 50)
        };
        AddButtonRow([["Start", Start]]);
    }

    function OpenEvent() {
        serverName.SetText(GameBase.GetVariable("ServerName"));
        foreach (variable, slider in sliders)
            slider.Set(GetNumber(variable));
    }

    function Start() {
        GameBase.SetVariable("ServerName", serverName.GetText());
        foreach (variable, slider in sliders)
            GameBase.SetVariable(variable, slider.Get().tostring());
        game.SaveSettings();
        Host();
    }

    function Host() {
        network.Leave(); // It may be trying to join a game.
        online.StopServerBrowsing();
        if (!network.StartServer())
            Complain("The server could not start. Log.html says why.");
    }
}
