#pragma once

#include "rkCode/gui/widget/window/rkWindow.h"
#include "tests/support/Gestures.h"
#include "tests/support/ScriptTest.h"

namespace C4::test {

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

/// An 800 x 600 client without a cursor. Its scripts have `font`, the open window `menu` at the display's origin, and
///
///     Note(values...)                 keeps a line for `TakeNotes`
///     Put(widget, x, y, data)         adds the widget to `menu`; using it notes "Used" and the data
///     Open(name, events)              makes, binds and shows the window `windows[name]`, with those functions
///
/// The textures "Red", "Green", "Blue" and "White" are 16 x 16.
class WidgetTest : public ScriptTest, public Gestures {
protected:
    /// `script` is appended to the main script; its function "Setup" runs at the end of "GameInit".
    void Start(std::string_view script = "");

    /// Runs the statements and then one frame.
    void Run(std::string_view statements);
    static String TakeNotes() { return Eval("TakeNotes()"); }
    static Pixel PixelAt(Point point);
    static gui::Window& GetWindow(std::string_view expression);

private:
    void RunGestureFrame() override { engine.RunFrames(); }
};

} // namespace C4::test
