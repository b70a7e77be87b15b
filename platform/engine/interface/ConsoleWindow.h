#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/interface/Window.h"
#include "platform/engine/render/Font.h"

#include <deque>

namespace C4 {

class EditableTextElement;
class StringTable;

class ConsoleWindow;
extern ConsoleWindow* TheConsoleWindow;

/// The latest messages, above a line for engine commands. Up and Down recall earlier commands, Page Up, Page Down and
/// the wheel scroll, and Escape hides the console.
class ConsoleWindow : public Window, public Singleton<ConsoleWindow> {
public:
    /// A row of the console, with a colour for each of its characters.
    struct Line {
        String text;
        Array<ColorRGBA> colors;
    };

    explicit ConsoleWindow(const StringTable& strings);

    /// Adds the text on a new line, wrapped. A tag such as "[#F80]" gives the rest of it that red, green and blue.
    void AddText(std::string_view text);
    /// Oldest first.
    const std::deque<Line>& GetLines() const { return lines_; }

    bool HandleKeyboardEvent(const KeyboardEvent& event) override;
    void HandleWheel(int notches) override;

private:
    void Draw(Canvas& canvas, Point2D origin) override;

    int GetRowCount() const;
    void Scroll(int linesBack);
    void Recall(int step);
    void RunCommand();

    std::shared_ptr<Font> font_;
    String unknownCommandText_;
    EditableTextElement& commandLine_;
    std::deque<Line> lines_;
    int linesBack_ = 0; ///< How far the view is scrolled from the newest line.
    Array<String> history_;
    int recalled_ = 0; ///< Index into the history; its size for a fresh line.
};

} // namespace C4
