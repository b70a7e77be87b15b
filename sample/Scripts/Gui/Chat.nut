// The line that the player types. What has been said is in the HUD.
class Chat extends Screen {
    line = null;

    constructor() {
        base.constructor("chat", 520, 38);
        AddBox(this, 0, 0, GetWidth(), GetHeight(), Color.PANEL, 0.85);
        AddText(this, 12, 9, "Say", fonts.body, Color.ACCENT);
        line = Place(this, NewEditBox(GetWidth() - 66, 80), 54, 9);
    }

    function Arrange() { MoveTo(HUD_MARGIN, GuiMgr.GetScreenHeight() - TALK_BOTTOM + 4); }
    function Back() { ShowScreen(null); }

    function OpenEvent() {
        line.SetText("");
        SetFocus(line);
    }

    function KeyDownEvent(key) {
        if (key == Key.ENTER)
            View().SendChat(strip(line.GetText()));
        if (key == Key.ENTER || key == Key.ESCAPE)
            Back();
    }
}
