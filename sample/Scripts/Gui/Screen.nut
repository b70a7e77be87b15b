// The menus are screens: windows of which one at most is open.

const MARGIN = 28;
const MENU_LEFT = 72;
const BUTTON_WIDTH = 150;
const BUTTON_HEIGHT = 40;
const BUTTON_GAP = 10;
const FIELD_WIDTH = 240;
const FIELD_STEP = 38;

local openScreen = null; // A weak reference.

// Null shows none.
function ShowScreen(screen) {
    local previous = openScreen ? openScreen.ref() : null;
    if (previous == screen)
        return;
    if (previous)
        previous.Hide();
    openScreen = screen ? screen.weakref() : null;
    if (screen) {
        screen.Arrange();
        screen.Show();
    }
}

class Screen extends Window {
    left = 0;
    top = 0;
    buttons = null;
    lit = null;  // The button under the mouse.
    veil = null; // Lies between the screen and its message box.
    asking = false;
    fieldY = 84; // Where the next field of a form goes.

    constructor(name, width, height) {
        base.constructor(name);
        SetSize(width, height);
        buttons = [];
    }

    function AddFrame(title) {
        EnableFrame();
        AddText(this, MARGIN, 20, title, fonts.large);
        AddBox(this, MARGIN, 60, GetWidth() - 2 * MARGIN, 2, Color.ACCENT, 1.0);
    }

    // In the middle during a game; otherwise to the left, which leaves the backdrop in view.
    function Arrange() {
        MoveTo(Playing() && this != mainMenu ? (GuiMgr.GetScreenWidth() - GetWidth()) / 2 : MENU_LEFT,
               (GuiMgr.GetScreenHeight() - GetHeight()) / 2);
    }

    function MoveTo(x, y) {
        left = x;
        top = y;
        SetPosition(x, y);
    }

    function DisplayEvent() { Arrange(); }
    function Back() { ShowScreen(Playing() ? pauseMenu : mainMenu); }

    function KeyDownEvent(key) {
        if (key == Key.ESCAPE)
            Back();
    }

    // Has a widget call a function, as a method of this screen.
    function Connect(widget, action) {
        widget.SetCallback("Invoke");
        widget.SetCallbackData(action.bindenv(this));
        return widget;
    }

    function Invoke(action) { action(); }

    // A message box: with an action a question, and without one a notice.
    function Prompt(text, action = null) {
        if (!veil)
            veil = AddBox(this, 0, 0, 0, 0, 0x000, 0.55);
        SetAsking(true);
        MessageBox(text, action ? "Yes" : "OK", action ? "No" : "", "", "Answered", action);
    }

    function Answered(button, action) {
        SetAsking(false);
        if (action && button == kButton1)
            action();
    }

    // By its size, as opening a window shows whatever is hidden in it.
    function SetAsking(value) {
        asking = value;
        veil.SetPosition(-left, -top);
        asking ? veil.SetSize(GuiMgr.GetScreenWidth(), GuiMgr.GetScreenHeight()) : veil.SetSize(0, 0);
    }

    // Buttons

    function AddButton(x, y, width, label, action) {
        local box = AddBox(this, x, y, width, BUTTON_HEIGHT, Color.CONTROL, 0.9);
        AddBox(box, 0, 0, 4, BUTTON_HEIGHT, Color.ACCENT, 1.0).Disable(); // Clicks pass through it.
        local text = AddText(box, 20, (BUTTON_HEIGHT - fonts.bold.GetHeight()) / 2, label, fonts.bold);
        buttons.append({box = box, text = text});
        Connect(box, function() {
            if (!IsUnderMouse(box))
                return;
            GuiMgr.PlaySound("Sound/Click");
            action.bindenv(this)();
        });
    }

    // Each entry is [label, action].
    function AddButtonColumn(x, y, width, entries) {
        foreach (i, entry in entries)
            AddButton(x, y + i * (BUTTON_HEIGHT + BUTTON_GAP), width, entry[0], entry[1]);
    }

    // "Back" at the left, and the entries from the right.
    function AddButtonRow(entries) {
        local y = GetHeight() - MARGIN - BUTTON_HEIGHT;
        AddButton(MARGIN, y, BUTTON_WIDTH, "Back", Back);
        local x = GetWidth() - MARGIN - BUTTON_WIDTH;
        foreach (i, entry in entries)
            AddButton(x - i * (BUTTON_WIDTH + BUTTON_GAP), y, BUTTON_WIDTH, entry[0], entry[1]);
    }

    function IsUnderMouse(box) {
        local x = GuiMgr.GetMouseX() - left - box.GetXPos(), y = GuiMgr.GetMouseY() - top - box.GetYPos();
        return x >= 0 && x < box.GetWidth() && y >= 0 && y < box.GetHeight();
    }

    function Tick() {
        local hovered = null;
        foreach (button in buttons)
            if (!asking && IsUnderMouse(button.box))
                hovered = button;
        if (hovered == lit)
            return;
        if (lit)
            PaintButton(lit, Color.CONTROL, Color.TEXT);
        lit = hovered;
        if (lit)
            PaintButton(lit, Color.ACCENT, Color.PANEL);
    }

    function PaintButton(button, boxColor, textColor) {
        Paint(button.box, boxColor, 0.9);
        Paint(button.text, textColor);
    }

    // Forms: a label at the left, and a control at the right.

    function AddField(label, widget, dx, dy) {
        AddText(this, MARGIN, fieldY, label, fonts.body, Color.DIM);
        Place(this, widget, GetWidth() - MARGIN - FIELD_WIDTH + dx, fieldY + dy);
        fieldY += FIELD_STEP;
        return widget;
    }

    function NewEditBox(width, maxLength) {
        local box = EditableWidget.New("", fonts.body, width, fonts.body.GetHeight(), maxLength);
        box.SetColor(1.0, 1.0, 1.0);
        box.SetCaretColor(1.0, 0.6, 0.2, 1.0);
        box.SetBackgroundColor(0.03, 0.03, 0.08, 1.0);
        box.SetBorderColor(0.3, 0.35, 0.55, 1.0);
        box.SetPeddingSize(4.0);
        return box;
    }

    function AddEditField(label, maxLength) { return AddField(label, NewEditBox(FIELD_WIDTH - 8, maxLength), 4, 0); }
    function AddCheckField(label) { return AddField(label, CheckBoxWidget.New("", fonts.body), 19, -2); }

    function AddPopupField(label) {
        local popup = PopupWidget.New(FIELD_WIDTH - 8, fonts.body.GetHeight(), fonts.body.GetHeight(), fonts.body);
        return AddField(label, Paint(popup, Color.TEXT), 4, 0);
    }

    function AddSliderField(label, maximum) {
        local y = fieldY;
        local widget = AddField(label, SliderWidget.New(FIELD_WIDTH - 48, maximum, "", fonts.body), 0, -15);
        local slider = Slider(widget, AddText(this, GetWidth() - MARGIN, y, "", fonts.body, Color.TEXT, Align.RIGHT));
        Connect(widget, @() slider.Set(slider.Get()));
        return slider;
    }
}

// A slider that shows its value.
class Slider {
    widget = null;
    number = null;

    constructor(sliderWidget, textWidget) {
        widget = sliderWidget;
        number = textWidget;
    }

    function Get() { return widget.GetValue(); }

    function Set(value) {
        widget.SetValue(Max(value, 0));
        number.SetText(Get().tostring());
    }
}
