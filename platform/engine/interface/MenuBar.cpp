#include "platform/engine/interface/MenuBar.h"

#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/ConsoleWindow.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/resource/StringTable.h"

namespace C4 {
namespace {

constexpr float kRowHeight = 20.0f; // Of the bar, and of each item below it.
constexpr float kIndent = 10.0f;
constexpr Vector2D kTitleSize{52.0f, kRowHeight};
constexpr Vector2D kItemSize{260.0f, kRowHeight};

bool IsOnTitle(Point2D point) {
    return point.x < kTitleSize.x && point.y < kTitleSize.y;
}

} // namespace

MenuBar::MenuBar(const StringTable& strings)
    : Window({}, "", {WindowFlag::kPlain, WindowFlag::kPassive}), font_(Font::Get("font/Gui")),
      toolsTitle_(strings.GetString("MENU.TOOL")), controlText_(strings.GetString("MENU.CTRL")),
      controlShiftText_(strings.GetString("MENU.CTSH")),
      consoleItem_(strings.GetString("CONS.TITL"), [] { TheInterfaceMgr->SetActiveWindow(TheConsoleWindow); }) {
    AddToolsItem(consoleItem_);
    Hide();
}

void MenuBar::AddToolsItem(MenuItem& item) {
    items_.Append(&item);
}

bool MenuBar::HandleShortcut(const KeyboardEvent& event) {
    const auto keys = event.modifiers.Has(KeyModifier::kShift) ? ShortcutKeys::kControlShift : ShortcutKeys::kControl;
    for (const MenuItem& item : items_) {
        if (event.type == EventType::kKeyCommand && item.shortcutKey == event.keyCode && item.shortcutKeys == keys) {
            Choose(&item);
            return true;
        }
    }
    return false;
}

// While its menu is open the bar takes the input, and a click anywhere.
bool MenuBar::IsOpen() const {
    return !GetWindowFlags().Has(WindowFlag::kPassive);
}

void MenuBar::SetOpen(bool open) {
    Flags<WindowFlag> flags = GetWindowFlags();
    flags.Set(WindowFlag::kPassive, !open);
    SetWindowFlags(flags);
}

void MenuBar::Choose(const MenuItem* item) {
    SetOpen(false);
    if (item) {
        const std::function<void()> action = item->action; // A copy outlives the item.
        action();
    }
}

bool MenuBar::TakesMouseAt(Point2D point) const {
    return IsOpen() || IsOnTitle(point);
}

const MenuItem* MenuBar::FindItemAt(Point2D point) const {
    for (const MenuItem& item : items_) {
        point.y -= kRowHeight;
        if (point.x < kItemSize.x && point.y >= 0.0f && point.y < kRowHeight) {
            return &item;
        }
    }
    return nullptr;
}

void MenuBar::HandleMouseEvent(EventType type, Point2D point) {
    if (type == EventType::kMouseDown && IsOnTitle(point)) {
        SetOpen(!IsOpen());
    } else if (type == EventType::kMouseUp && !IsOnTitle(point) && IsOpen()) {
        Choose(FindItemAt(point));
    }
}

bool MenuBar::HandleKeyboardEvent(const KeyboardEvent& event) {
    const bool closes = IsOpen() && event.IsKeyDown(kKeyEscape);
    if (closes) {
        SetOpen(false);
    }
    return closes;
}

void MenuBar::Draw(Canvas& canvas, Point2D origin) {
    canvas.Fill(origin, Vector2D(TheDisplayMgr->GetDisplayWidth(), kRowHeight), palette::kControl);
    if (!font_) {
        return;
    }
    const Vector2D textOffset(kIndent, (kRowHeight - font_->GetHeight()) / 2.0f);
    if (IsOpen()) {
        canvas.Fill(origin, kTitleSize, palette::kAccent);
        DrawMenu(canvas, origin + Vector2D(0.0f, kRowHeight), textOffset);
    }
    canvas.DrawText(origin + textOffset, toolsTitle_, *font_, palette::kText);
}

void MenuBar::DrawMenu(Canvas& canvas, Point2D position, Vector2D textOffset) const {
    canvas.Box(position, kItemSize * Vector2D(1, items_.GetElementCount()), palette::kWindow, palette::kOutline);
    const MenuItem* hovered = FindItemAt(TheInputMgr->GetCursorPosition());
    for (const MenuItem& item : items_) {
        if (&item == hovered) {
            canvas.Fill(position, kItemSize, palette::kAccent);
        }
        canvas.DrawText(position + textOffset, item.text, *font_, palette::kText);
        if (item.shortcutKey) {
            const String shortcut =
                (item.shortcutKeys == ShortcutKeys::kControl ? controlText_ : controlShiftText_) + item.shortcutKey;
            const float x = kItemSize.x - kIndent - font_->GetTextWidth(shortcut);
            canvas.DrawText(position + Vector2D(x, textOffset.y), shortcut, *font_, palette::kText);
        }
        position.y += kRowHeight;
    }
}

} // namespace C4
