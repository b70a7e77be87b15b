#include "platform/engine/interface/ConsoleWindow.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/interface/Canvas.h"
#include "platform/engine/interface/EditableTextElement.h"
#include "platform/engine/interface/TextElement.h"
#include "platform/engine/resource/StringTable.h"

#include <algorithm>
#include <charconv>

namespace C4 {

ConsoleWindow* TheConsoleWindow = nullptr;

namespace {

constexpr Point2D kPosition{16.0f, 56.0f};
constexpr Vector2D kSize{608.0f, 340.0f};
constexpr float kMargin = 8.0f;
constexpr float kTextWidth = kSize.x - 2.0f * kMargin;
constexpr Vector2D kCommandLineSize{kTextWidth, 13.0f};
constexpr Point2D kCommandLinePosition{kMargin, kSize.y - kMargin - kCommandLineSize.y};

constexpr size_t kMaxLines = 512;
constexpr size_t kMaxCommandLength = 1023;
constexpr int kLinesPerNotch = 3;
constexpr size_t kTagLength = 6;

/// The colour of the tag that `text` starts with, if it starts with one.
std::optional<ColorRGBA> ReadColorTag(std::string_view text) {
    if (text.size() < kTagLength || !text.starts_with("[#")) {
        return std::nullopt;
    }
    unsigned digits = 0;
    const char* bracket = &text[kTagLength - 1];
    if (*bracket != ']' || std::from_chars(&text[2], bracket, digits, 16).ptr != bracket) {
        return std::nullopt;
    }
    return ColorRGBA(digits >> 8, digits >> 4 & 15, digits & 15, 15) / 15.0f;
}

ConsoleWindow::Line ApplyTags(std::string_view text) {
    ConsoleWindow::Line line;
    ColorRGBA color = palette::kText;
    while (!text.empty()) {
        if (const std::optional<ColorRGBA> tag = ReadColorTag(text)) {
            color = *tag;
            text.remove_prefix(kTagLength);
        } else {
            line.text += text.front();
            line.colors.push_back(color);
            text.remove_prefix(1);
        }
    }
    return line;
}

} // namespace

ConsoleWindow::ConsoleWindow(const StringTable& strings)
    : Window(kSize, strings.GetString("CONS.TITL"), {WindowFlag::kTitle, WindowFlag::kCloseBox}),
      Singleton(TheConsoleWindow), font_(Font::Get("font/Gui")), unknownCommandText_(strings.GetString("CONS.UNKN")),
      commandLine_(AddChild<EditableTextElement>(kCommandLinePosition, kCommandLineSize, kMaxCommandLength, font_)) {
    SetElementPosition(kPosition);
    SetFocusElement(&commandLine_);
    Hide();
}

void ConsoleWindow::AddText(std::string_view text) {
    if (!font_) {
        return;
    }
    const Line whole = ApplyTags(text);
    auto colors = whole.colors.begin();
    for (const std::string_view row : WrapText(*font_, whole.text, kTextWidth)) {
        lines_.push_back({String(row), {colors, colors + std::ssize(row)}});
        colors += std::ssize(row);
        if (lines_.size() > kMaxLines) {
            lines_.pop_front();
        }
        Scroll(linesBack_ > 0 ? 1 : 0); // Whoever reads older lines keeps seeing them.
    }
}

bool ConsoleWindow::HandleKeyboardEvent(const KeyboardEvent& event) {
    switch (event.type == EventType::kKeyDown ? event.keyCode : 0) {
    case kKeyEscape:
        Close();
        return true;
    case kKeyEnter:
        RunCommand();
        return true;
    case kKeyUp:
    case kKeyDown:
        Recall(event.keyCode == kKeyUp ? -1 : 1);
        return true;
    case kKeyPageUp:
    case kKeyPageDown:
        Scroll(event.keyCode == kKeyPageUp ? GetRowCount() : -GetRowCount());
        return true;
    default:
        return Window::HandleKeyboardEvent(event);
    }
}

void ConsoleWindow::HandleWheel(int notches) {
    Scroll(notches * kLinesPerNotch);
}

int ConsoleWindow::GetRowCount() const {
    return font_ ? static_cast<int>((kCommandLinePosition.y - 2.0f * kMargin) / font_->GetHeight()) : 0;
}

void ConsoleWindow::Scroll(int linesBack) {
    linesBack_ = std::clamp(linesBack_ + linesBack, 0, std::max(static_cast<int>(lines_.size()) - GetRowCount(), 0));
}

void ConsoleWindow::Recall(int step) {
    const int count = static_cast<int>(history_.size());
    const int wanted = recalled_ + step;
    if (wanted >= 0 && wanted <= count) {
        recalled_ = wanted;
        commandLine_.SetText(wanted < count ? history_[wanted] : "");
    }
}

void ConsoleWindow::RunCommand() {
    const String command(Text::Trim(commandLine_.GetText()));
    commandLine_.SetText("");
    if (command.empty()) {
        return;
    }
    history_.push_back(command);
    recalled_ = static_cast<int>(history_.size());
    linesBack_ = 0;
    AddText("[#8CF]> " + command);
    if (!TheEngine->ExecuteCommand(command)) {
        AddText("[#FF0]" + unknownCommandText_);
    }
}

void ConsoleWindow::Draw(Canvas& canvas, Point2D origin) {
    Window::Draw(canvas, origin);
    const int end = static_cast<int>(lines_.size()) - linesBack_;
    Point2D rowStart = origin + kMargin;
    for (int index = std::max(end - GetRowCount(), 0); index < end; ++index) {
        const Line& line = lines_[index];
        Point2D pen = rowStart;
        for (size_t i = 0; i < line.text.size(); ++i) {
            pen = canvas.DrawText(pen, {&line.text[i], 1}, *font_, line.colors[i]);
        }
        rowStart.y += font_->GetHeight();
    }
}

} // namespace C4
