#include "platform/engine/interface/Window.h"

#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/interface/PushButtonElement.h"
#include "platform/engine/render/DisplayMgr.h"

#include <algorithm>

namespace C4 {
namespace {

constexpr float kTitleHeight = 22.0f;
constexpr float kTitleIndent = 8.0f;
constexpr float kCloseBoxSize = 14.0f;
constexpr float kCloseBoxMargin = (kTitleHeight - kCloseBoxSize) / 2.0f;
constexpr float kGraspableWidth = 48.0f;
constexpr std::string_view kCloseMark = "\xD7";

constexpr Vector2D kDialogButtonSize{64.0f, 18.0f};
constexpr Vector2D kDialogButtonOffset{100.0f, 24.0f}; // From the bottom-right corner.

Vector2D GetDisplaySize() {
    return {TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight()};
}

void CollectFocusable(Element& element, Array<Element*>& found) {
    if (element.IsFocusable() && element.IsVisible() && element.IsEnabled()) {
        found.push_back(&element);
    }
    for (const auto& child : element.GetChildren()) {
        CollectFocusable(*child, found);
    }
}

} // namespace

Window::Window(Vector2D size, std::string_view title, Flags<WindowFlag> flags)
    : Element(size), title_(title), flags_(flags) {
    if (flags.Has(WindowFlag::kCenter)) {
        SetElementPosition(glm::floor((GetDisplaySize() - size + Vector2D(0.0f, GetTitleHeight())) / 2.0f));
        KeepInReach();
    }
    if (GetTitleHeight() > 0.0f) {
        titleFont_ = Font::Get("font/Title");
        if (flags.Has(WindowFlag::kCloseBox)) {
            AddChild<PushButtonElement>(Point2D(size.x, 0.0f) - kCloseBoxSize - kCloseBoxMargin,
                                        Vector2D(kCloseBoxSize), kCloseMark, titleFont_, [this] { Close(); });
        }
    }
}

float Window::GetTitleHeight() const {
    return flags_.Has(WindowFlag::kTitle) && !flags_.Has(WindowFlag::kPlain) ? kTitleHeight : 0.0f;
}

void Window::Close() {
    TheInterfaceMgr->CloseWindow(*this);
}

void Window::KeepInReach() {
    if (GetTitleHeight() > 0.0f) {
        const Point2D min(kGraspableWidth - GetElementSize().x, kTitleHeight);
        const Point2D max = GetDisplaySize() - Vector2D(kGraspableWidth, 0.0f);
        SetElementPosition(glm::clamp(GetElementPosition(), min, max));
    }
}

bool Window::TakesMouseAt(Point2D point) const {
    return point == glm::clamp(point, Point2D(0.0f, -GetTitleHeight()), GetElementSize());
}

void Window::HandleMouseEvent(EventType type, Point2D point) {
    if (type == EventType::kMouseDown) {
        grabPoint_ = point;
    } else if (grabPoint_.y < 0.0f) {
        SetElementPosition(GetElementPosition() + point - grabPoint_);
        KeepInReach();
    }
}

bool Window::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.IsKeyDown(kKeyTab)) {
        MoveFocus(event.modifiers.Has(KeyModifier::kShift));
        return true;
    }
    return focus_ && focus_->IsVisible() && focus_->IsEnabled() && focus_->HandleKeyboardEvent(event);
}

void Window::MoveFocus(bool backward) {
    Array<Element*> candidates;
    CollectFocusable(*this, candidates);
    if (backward) {
        std::ranges::reverse(candidates);
    }
    const auto current = std::ranges::find(candidates, focus_.Get());
    if (candidates.end() - current > 1) {
        focus_ = current[1];
    } else if (!candidates.empty()) {
        focus_ = candidates.front();
    }
}

void Window::Draw(Canvas& canvas, Point2D origin) {
    const Vector2D size = GetElementSize();
    const Vector2D title(0.0f, GetTitleHeight());
    const ColorRGBA background = flags_.Has(WindowFlag::kNoBackground) ? ColorRGBA() : palette::kWindow;
    if (!flags_.Has(WindowFlag::kPlain)) {
        canvas.Box(origin - title, size + title, background, palette::kOutline);
    } else if (background.a > 0.0f) {
        canvas.Fill(origin, size, background);
    }

    if (titleFont_) {
        const bool active = TheInterfaceMgr->GetActiveWindow() == this;
        const int length = titleFont_->GetTextLengthFitWidth(title_, size.x - kTitleIndent - kTitleHeight);
        canvas.Fill(origin - title, {size.x, title.y}, active ? palette::kAccent : palette::kControl);
        canvas.DrawText(origin + Vector2D(kTitleIndent, -(title.y + titleFont_->GetHeight()) / 2.0f),
                        std::string_view(title_).substr(0, length), *titleFont_, palette::kText);
    }
}

Dialog::Dialog(Vector2D size, std::string_view title, std::string_view okayText)
    : Window(size, title, {WindowFlag::kTitle, WindowFlag::kCenter}),
      okayButton_(AddChild<PushButtonElement>(size - kDialogButtonOffset, kDialogButtonSize, okayText,
                                              Font::Get("font/Heading"), [this] { Close(); })) {}

bool Dialog::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.IsKeyDown(kKeyEnter) || event.IsKeyDown(kKeyEscape)) {
        Close();
        return true;
    }
    return Window::HandleKeyboardEvent(event);
}

} // namespace C4
