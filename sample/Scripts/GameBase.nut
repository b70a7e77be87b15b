// The game runs this file, and then calls GameInit.

// A constant is known only to the files that come after its own.
local files = [
    "Util", "Gui/Style", "Network", "Controls",
    "Entities/EntityType", "Entities/Effects", "Entities/Weapons", "Entities/Hands", "Entities/Trooper",
    "Entities/Pickups", "Entities/Props",
    "Rules/Member", "Rules/Bots", "Rules/BotPilot", "Rules/BotBrain", "Console",
    "Gui/Screen", "Gui/Feed", "Gui/Hud", "Gui/ScoreList", "Gui/Chat", "Gui/PauseMenu", "Gui/HostMenu",
    "Gui/ServerBrowser", "Gui/OptionsMenu", "Gui/MainMenu"
];
// The game modes, whose files run after those above. Each has a Mod, the server's rules, and a ModClient, each player's
// view of them, which the root table holds under the mode's name and that name with "View". "ServerMod" chooses one by
// its name. docs/scripting.md tells what a mode provides.
local modes = [
    {name = "ffa", rules = "FreeForAll", view = "FreeForAllClient",
     files = ["Rules/FreeForAll", "Rules/FreeForAllClient"]},
];

foreach (file in files)
    Sq.Compile("Scripts/" + file);
foreach (mode in modes)
    foreach (file in mode.files)
        Sq.Compile("Scripts/" + file);

function AddModes() {
    local root = getroottable();
    foreach (mode in modes) {
        local view = Global(mode.name + "View", root[mode.view](mode.name + "View"));
        mods.AddMod(Global(mode.name, root[mode.rules](mode.name, view)));
    }
}

class Game extends GameBase {
    constructor() {
        base.constructor("game", "Torvane");
        RegisterVariable("bots", "3");
        RegisterVariable("fragLimit", "20");
        RegisterVariable("host", "0");
        RegisterVariable("join", "");
    }

    function Start() {
        if (network.IsDedicated())
            return HostOrQuit();
        ShowMenus();
        if (GetNumber("host") != 0)
            hostMenu.Host();
        else if (GetVariable("join") != "")
            serverBrowser.JoinByName(GetVariable("join"));
    }

    function Loop() {
        ::now = GuiMgr.GetTime();
        if (!network.IsDedicated())
            controls.Update();
    }

    function Stop() { network.Leave(); }
    function CommandEvent(line) { RunCommand(line); }
    function DisplayModeEvent(width, height) { optionsMenu.AddDisplayMode(width, height); }

    function HostOrQuit() {
        if (!network.StartServer())
            Quit();
    }
}

function GameInit() {
    ::now <- GuiMgr.GetTime(); // Milliseconds, the same all through a frame.
    Global("game", Game()).ScriptInit();
    Global("network", Network());
    Global("online", Online()).Announce();

    Global("mods", ModManager()).RegisterSpawnPoint("Spawn");
    AddModes();
    Global("bots", Bots());

    Global("effects", Effects());
    DefineWeapons();
    DefineTroopers();
    DefinePickups();
    DefineProps();
    GameBase.InitComponents();

    if (!network.IsDedicated()) {
        Global("controls", Controls());
        Global("camera", CameraManager("camera")).SetupCamera2D(22.0, 29.0, 10.0, 24.0);
        CreateGui();
    }
}

function GameCleanup() { ReleaseGlobals(); }
