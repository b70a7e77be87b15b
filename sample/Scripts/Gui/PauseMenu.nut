// The game goes on behind it.
class PauseMenu extends Screen {
    constructor() {
        base.constructor("pauseMenu", 320, 300);
        AddFrame("Menu");
        AddButtonColumn(MARGIN, 84, GetWidth() - 2 * MARGIN, [
            ["Resume", Back],
            ["Options", @() ShowScreen(optionsMenu)],
            ["Leave the game", @() Confirm("Leave", @() network.Leave())],
            ["Quit", @() Confirm("Quit", @() GameBase.Quit())]]);
    }

    function Back() { ShowScreen(null); }

    function Confirm(verb, action) {
        Prompt(verb + " the game?" + (network.IsServer() ? "\nIt ends for everybody." : ""), action);
    }
}
