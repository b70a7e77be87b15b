const BROWSER_WIDTH = 640;
const SCROLL_BAR_WIDTH = 18;
const SERVER_ROW_HEIGHT = 28;

local columns = [
    {title = "Server", x = 10, width = 250, align = Align.LEFT},
    {title = "Map", x = 275, width = 130, align = Align.LEFT},
    {title = "Players", x = 480, width = 70, align = Align.RIGHT},
    {title = "Ping", x = 550, width = 60, align = Align.RIGHT}
];

class ServerBrowser extends Screen {
    lanButton = null;
    internetButton = null;
    list = null;
    status = null;
    lan = true;
    selection = null; // {server, box}
    wanted = null;    // The name of a server to join as soon as a search finds it.
    attempts = 0;     // Searches for it so far.

    constructor() {
        base.constructor("serverBrowser", BROWSER_WIDTH, 480);
        AddFrame("Join a game");
        lanButton = AddSource(MARGIN + 20, "Local network", true);
        internetButton = AddSource(MARGIN + 180, "Internet", false);
        status = AddText(this, BROWSER_WIDTH - MARGIN, 78, "", fonts.body, Color.ACCENT, Align.RIGHT);

        local width = BROWSER_WIDTH - 2 * MARGIN;
        Row(Place(this, Widget.New(), MARGIN, 118), 0, columns);
        AddBox(this, MARGIN, 144, width, 248, 0x000, 0.4);
        list = Place(this, ListBoxWidget2.New(width, 248, 2), MARGIN, 144);
        AddButtonRow([["Join", Join], ["Refresh", Refresh]]);
    }

    function AddSource(x, label, isLan) {
        local button = Paint(Place(this, RadioButtonWidget.New(label, fonts.body), x, 78), Color.TEXT);
        return Connect(button, function() {
            lan = isLan;
            Refresh();
        });
    }

    function OpenEvent() { Refresh(); }

    // Searches the local network and the internet in turn for a server's name, and joins it, on this page.
    function JoinByName(name) {
        wanted = name;
        attempts = 0;
        lan = true;
        ShowScreen(this);
    }

    function Refresh() {
        lanButton.SetChecked(lan);
        internetButton.SetChecked(!lan);
        list.DeleteAll();
        selection = null;
        status.SetText(online.Search(lan, this) ? "Searching..." : "No master server");
    }

    function ServerFound(server) {
        local item = ListBoxItemWidget2.New(SERVER_ROW_HEIGHT, null);
        local box = AddBox(item, 0, 0, list.GetWidth() - SCROLL_BAR_WIDTH, SERVER_ROW_HEIGHT, Color.CONTROL, 0.5);
        local entry = {server = server, box = box};
        Connect(box, @() Select(entry));
        Row(box, 4, columns).Set([
            server.GetServerString("hostname"), server.GetServerString("mapname"),
            server.GetServerInteger("numplayers") + " / " + server.GetServerInteger("maxplayers"), server.GetPing()]);
        list.Insert(item);
        if (!selection || server.GetServerString("hostname") == wanted)
            Select(entry);
        if (server.GetServerString("hostname") == wanted) {
            wanted = null;
            Join();
        }
    }

    function SearchEnded(failed) {
        if (wanted)
            return SearchAgain();
        status.SetText(failed ? "The master does not answer" : selection ? "" : "No servers found");
    }

    function SearchAgain() {
        if (++attempts == JOIN_ATTEMPTS) {
            local name = wanted;
            wanted = null;
            return Complain("Found no server named " + name + ".");
        }
        list.DeleteAll(); // The next search lists each server again.
        selection = null;
        // Every other search is on the internet, where there is a master to ask.
        lan = attempts % 2 == 0 || !online.Search(false, this);
        if (lan)
            online.Search(true, this);
        lanButton.SetChecked(lan);
        internetButton.SetChecked(!lan);
    }

    function Select(entry) {
        if (selection)
            Paint(selection.box, Color.CONTROL, 0.5);
        selection = entry;
        Paint(selection.box, Color.ACCENT, 0.5);
    }

    function Join() {
        if (!selection || network.Connecting())
            return;
        status.SetText("Connecting...");
        online.Join(selection.server);
    }

    function Back() {
        wanted = null;
        network.Leave();
        online.StopServerBrowsing();
        base.Back();
    }
}
