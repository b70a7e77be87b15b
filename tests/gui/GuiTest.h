#pragma once

#include "rkCode/gui/element/rkGuiWindow.h"
#include "tests/support/Gestures.h"
#include "tests/support/GuiHost.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace C4::test {

/// One rectangle that an element draws, in its own space.
struct DrawnQuad {
    GuiRect area;
    ColorRGBA color;
};

/// An 800 x 600 client with 10 ms frames, and an active window at the display's origin that counts its triggers.
class GuiTest : public testing::Test, public Gestures {
protected:
    struct CountingWindow : GuiWindow {
        using GuiWindow::GuiWindow;
        void HandleElementTrigger(GuiElement&) override { ++triggers; }
        int triggers = 0;
    };

    static constexpr Milliseconds kFrameTime = 10;

    GuiTest();

    /// Makes an element in the window, and keeps it until the test ends.
    template <typename Element, typename... Arguments>
    Element& Add(Point2D position, Arguments&&... arguments) {
        GuiElement& element = *elements.emplace_back(std::make_unique<Element>(std::forward<Arguments>(arguments)...));
        element.SetElementPosition(position);
        window->AppendChild(&element);
        window->GetRootNode()->Update();
        return static_cast<Element&>(element);
    }

    void Wait(Milliseconds time) { engine.RunFrames(time / kFrameTime); }
    /// Since the last call.
    int TakeTriggers() { return std::exchange(window->triggers, 0); }

    static Array<DrawnQuad> Draw(GuiElement& element);
    /// The width of that many characters.
    float Columns(float count) const { return count * font->GetTextWidth("x"); }

    TestEngine engine;
    std::shared_ptr<Font> font; ///< Of fixed width.
    std::unique_ptr<CountingWindow> window;
    Array<std::unique_ptr<GuiElement>> elements;

private:
    void RunGestureFrame() override { engine.RunFrames(); }
};

} // namespace C4::test
