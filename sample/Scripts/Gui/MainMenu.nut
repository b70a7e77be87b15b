// The main menu with the world behind it, and the changes between the menus and the game.

function CreateGui() {
    CreateStyle();
    Global("backdrop", Backdrop());
    Global("hud", Hud());
    Global("scoreList", ScoreList());
    Global("mainMenu", MainMenu());
    Global("hostMenu", HostMenu());
    Global("serverBrowser", ServerBrowser());
    Global("optionsMenu", OptionsMenu());
    game.GetDisplayModes();
    Global("pauseMenu", PauseMenu());
    Global("chat", Chat());
}

function ShowMenus() {
    hud.Hide();
    backdrop.Show();
    ShowScreen(mainMenu);
    GameBase.PlayMusic();
}

function ShowGame() {
    GameBase.StopMusic();
    ShowScreen(null);
    backdrop.Hide();
    hud.Reset();
    hud.Show();
}

// Tells the player why there is no game.
function Complain(text) {
    GameBase.Info(text);
    ShowScreen(mainMenu);
    mainMenu.Prompt(Plain(text, fonts.body, 500));
}

class Backdrop extends Interface {
    viewport = null;
    shade = null;

    constructor() {
        base.constructor("backdrop");
        viewport = Place(this, ViewportWidget.New("WorldFile/Menu", GuiMgr.GetScreenWidth(), GuiMgr.GetScreenHeight()));
        viewport.AddEntity("stand", MenuTrooper, Transform(0, 0, 0, 0, 0, 212));
        shade = AddImage(this, 0, 0, "Shade");
        DisplayEvent();
    }

    function DisplayEvent() {
        viewport.SetSize(GuiMgr.GetScreenWidth(), GuiMgr.GetScreenHeight());
        shade.SetSize(shade.GetWidth(), GuiMgr.GetScreenHeight());
    }
}

class MainMenu extends Screen {
    constructor() {
        base.constructor("mainMenu", 352, 450);
        Place(this, ImageWidget.New("Logo_1", true)).SetSize(352, 220);
        AddButtonColumn(36, 240, 280, [
            ["Host a game", @() ShowScreen(hostMenu)],
            ["Join a game", @() ShowScreen(serverBrowser)],
            ["Options", @() ShowScreen(optionsMenu)],
            ["Quit", @() GameBase.Quit()]]);
    }
}
