#include "tests/widget/WidgetTest.h"

namespace C4::test {
namespace {

constexpr std::string_view kPrelude = R"nut(
notes <- [];
windows <- {};

function Note(...) { ::notes.append(vargv.reduce(@(line, value) line + " " + value)); }

function TakeNotes() {
    local taken = ::notes;
    ::notes = [];
    return taken;
}

class Menu extends Window {
    function Used(data) { ::Note("Used", data); }
    function Do(action) { action(); }
    function Answer(button, data) { ::Note("Answer", button, data); }
}

function Open(name, events = {}) {
    local windowClass = class extends Menu {};
    foreach (event, handler in events) windowClass[event] <- handler;
    local window = ::windows[name] <- windowClass(name);
    window.Init("windows");
    window.Show();
    return window;
}

function Put(widget, x, y, data = null) {
    widget.SetPosition(x, y);
    widget.SetCallback(typeof data == "function" ? "Do" : "Used");
    widget.SetCallbackData(data);
    ::menu.Add(widget);
    return widget;
}

function GameInit() {
    ::input <- InputSystemManager("input");
    GuiMgr.HideCursor();
    ::font <- GuiMgr.GetFont("font/Gui");
    ::menu <- Menu("menu");
    ::menu.Show();
    if ("Setup" in getroottable()) Setup();
}
)nut";

} // namespace

void WidgetTest::Start(std::string_view script) {
    engine.data.Write("Red.png", MakePng(16, 16, kRed));
    engine.data.Write("Green.png", MakePng(16, 16, kGreen));
    engine.data.Write("Blue.png", MakePng(16, 16, kBlue));
    engine.data.Write("White.png", MakePng(16, 16, kWhite));
    engine.MakeClient();
    StartGame(String(kPrelude) + String(script));
    engine.RunFrames();
}

void WidgetTest::Run(std::string_view statements) {
    Exec(statements);
    engine.RunFrames();
}

Pixel WidgetTest::PixelAt(Point point) {
    Pixel pixel = CaptureFrame().At(point.x, point.y);
    pixel.alpha = kBlack.alpha;
    return pixel;
}

gui::Window& WidgetTest::GetWindow(std::string_view expression) {
    return *EvalObject(expression).GetInstance<gui::Window>();
}

} // namespace C4::test
