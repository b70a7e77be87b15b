// Colours, fonts and the window frame, and the few helpers that all of the GUI is built with.

// Four bits each of red, green and blue, as in a format tag.
enum Color { TEXT = 0xFEE, DIM = 0x9AC, ACCENT = 0xF93, PANEL = 0x112, CONTROL = 0x335, GOOD = 0x4E8, BAD = 0xF44 }

enum Align { LEFT, CENTRE, RIGHT }

function CreateStyle() {
    local fonts = Global("fonts", {});
    foreach (name in ["Small", "Body", "Bold", "Large", "Huge"])
        fonts[name.tolower()] <- GuiMgr.GetFont("font/" + name);

    GuiMgr.SetNormalColor(0.45, 0.55, 0.85, 1.0);
    GuiMgr.SetHiliteColor(1.0, 0.6, 0.2, 1.0);
    GameBase.SetVariable("hiliteColor", "C0661A");
    GameBase.SetVariable("buttonColor", "FF9933");

    local frame = GuiMgr.CreateFrameSetup();
    frame.SetTiles("Gui/FrameLeft", "Gui/FrameTop", "Gui/FrameRight", "Gui/FrameBottom");
    frame.SetCorners("Gui/FrameTopLeft", "Gui/FrameTopRight", "Gui/FrameBottomRight", "Gui/FrameBottomLeft");
    frame.SetOffsets(4, 0, 4, 0);
    frame.SetBackground("Gui/FrameBackground");
    GuiMgr.SetActiveFrameSetup(frame);
}

// Makes a text from outside fit to be shown: one line, no format tags, and no wider than `width`.
function Plain(text, font, width) {
    local plain = "";
    foreach (c in text) // Those above 127 are negative.
        plain += c == '[' ? "(" : c == ']' ? ")" : c >= 0 && c < ' ' ? " " : c.tochar();
    if (font.GetTextWidth(plain) <= width)
        return plain;
    while (plain != "" && font.GetTextWidth(plain + "...") > width)
        plain = plain.slice(0, -1);
    return plain + "...";
}

function Tag(color) { return format("[#%03X]", color); }

function Paint(widget, color, alpha = 1.0) {
    widget.SetColor((color >> 8) / 15.0, (color >> 4 & 15) / 15.0, (color & 15) / 15.0);
    widget.SetAlpha(alpha);
    return widget;
}

function SetShown(widget, shown) { shown ? widget.Show() : widget.Hide(); }

// The parent is a window, an interface or a widget.
function Place(parent, widget, x = 0, y = 0) {
    widget.SetPosition(x, y);
    parent.Add(widget);
    return widget;
}

function AddBox(parent, x, y, width, height, color, alpha) {
    return Paint(Place(parent, QuadWidget.New(width, height), x, y), color, alpha);
}

function AddImage(parent, x, y, name) { return Place(parent, ImageWidget.New("Gui/" + name, true), x, y); }

function AddText(parent, x, y, text, font, color = Color.TEXT, align = Align.LEFT) {
    local widget = Place(parent, TextWidget.New(text, font), x, y);
    if (align == Align.CENTRE)
        widget.SetAlignCenter();
    else if (align == Align.RIGHT)
        widget.SetAlignRight();
    return Paint(widget, color);
}

// One line of a table. A column is {title, x, width, align}, and a cell may be anybody's text.
class Row {
    columns = null;
    cells = null;

    constructor(parent, y, tableColumns) {
        columns = tableColumns;
        cells = [];
        foreach (column in columns)
            cells.append(AddText(parent, column.x, y, column.title, fonts.body, Color.DIM, column.align));
    }

    function Set(values, color = Color.TEXT) {
        foreach (i, value in values)
            Paint(cells[i], color).SetText(Plain(value.tostring(), fonts.body, columns[i].width));
    }
}
