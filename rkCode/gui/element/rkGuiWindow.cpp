#include "rkCode/gui/element/rkGuiWindow.h"

#include "rkCode/gui/rkGuiInterfaceMgr.h"

#include <algorithm>
#include <cmath>

namespace C4 {
namespace {

constexpr float kBorder = 4.0f;
constexpr float kTitleBarHeight = 22.0f;
constexpr float kTitleRoom = 19.0f; ///< What placing a window allows for its title.
constexpr float kHighestTop = 26.0f;
constexpr Point2D kTitlePosition{1.0f, -21.0f};
constexpr float kInactiveTitleShade = 0.75f;

constexpr float kCloseBoxSize = 18.0f;
constexpr float kCloseBoxTop = -20.0f;
constexpr ColorRGBA kCloseBoxColor{1.0f, 0.125f, 0.25f, 1.0f};
constexpr float kResizerOffset = 2.0f;

constexpr float kPlainScreenMargin = 2.0f;
constexpr float kScreenMargin = 8.0f;

/// A piece of the frame: its left, top, right and bottom edges. An edge is an offset from the window's own near edge
/// or, where `far` has a 1, from its far one. The region is in 256ths of the atlas.
struct FramePiece {
    Vector4D offset;
    Vector4D far;
    Vector4D region;
};

constexpr FramePiece kFramePieces[] = {
    {{-16, -30, 10, 0}, {0, 0, 0, 0}, {171, 67, 184, 52}},  // title bar, left
    {{10, -30, -10, 0}, {0, 0, 1, 0}, {184, 67, 200, 52}},  // title bar, middle
    {{-10, -30, 16, 0}, {1, 0, 1, 0}, {200, 67, 213, 52}},  // title bar, right
    {{-16, 0, 0, 0}, {0, 0, 0, 1}, {171, 52, 179, 35}},     // left side
    {{0, 0, 16, 0}, {1, 0, 1, 1}, {205, 52, 213, 35}},      // right side
    {{-16, 0, 0, 23}, {0, 1, 0, 1}, {171, 35, 179, 23.5f}}, // bottom, left
    {{0, 0, 0, 23}, {0, 1, 1, 1}, {179, 35, 205, 23.5f}},   // bottom, middle
    {{0, 0, 16, 23}, {1, 1, 1, 1}, {205, 35, 213, 23.5f}},  // bottom, right
};

GuiRect ToRect(const Vector4D& edges) {
    return {edges[0], edges[1], edges[2], edges[3]};
}

GuiWindow* AsSubwindow(GuiElement& element) {
    auto* window = element.GetType() == GuiElementType::kWindow ? static_cast<GuiWindow*>(&element) : nullptr;
    return window && window->GetWindowFlags().Has(kGuiWindowSubwindow) ? window : nullptr;
}

} // namespace

GuiWindowFrame::GuiWindowFrame() : GuiDrawElement(GuiElementType::kWindowFrame) {
    GetMesh().UseSkin();
    GetMesh().GetMaterial().diffuse = GuiSkin::Get().GetColor(kGuiColorWindow);
}

std::optional<GuiRect> GuiWindowFrame::CalculatePickBox() const {
    return GuiRect{-kBorder, -kTitleBarHeight, GetWidth() + kBorder, GetHeight() + kBorder};
}

GuiPart GuiWindowFrame::TestPickPoint(Point2D point) const {
    return point.y <= -1.0f ? GuiPart::kTitleBar : GuiPart::kInterior;
}

void GuiWindowFrame::HandleMouseEvent(EventType type, GuiPart part, Point2D point) {
    GuiWindow* window = GetOwningWindow();
    if (part != GuiPart::kTitleBar || !window) {
        return;
    }
    if (IsMousePress(type)) {
        grabPoint_ = point;
    } else if (type == EventType::kMouseMoved) {
        window->DragBy(point - grabPoint_);
    }
}

void GuiWindowFrame::Build() {
    const Vector4D size(GetWidth(), GetHeight(), GetWidth(), GetHeight());
    for (const FramePiece& piece : kFramePieces) {
        GetMesh().AddQuad(ToRect(piece.offset + piece.far * size), kGuiWhite, ToRect(piece.region / 256.0f));
    }
}

std::optional<GuiRect> GuiWindowResizer::CalculatePickBox() const {
    return GuiRect{-6.0f, -6.0f, 4.0f, 4.0f};
}

GuiPart GuiWindowResizer::TestPickPoint(Point2D point) const {
    return point.x >= 0.0f || point.y >= 0.0f ? GuiPart::kResizer : GuiPart::kNone;
}

void GuiWindowResizer::HandleMouseEvent(EventType type, GuiPart, Point2D point) {
    GuiWindow* window = GetOwningWindow();
    if (!window || IsMouseRelease(type)) {
        sizeLessMouse_.reset();
    } else if (type == EventType::kMouseDown) {
        sizeLessMouse_ = Vector2D(window->GetWidth(), window->GetHeight()) - ElementToDisplay(point);
    } else if (type == EventType::kMouseMoved && sizeLessMouse_) {
        Vector2D size = glm::max(*sizeLessMouse_ + ElementToDisplay(point), 0.0f);
        if (window->GetWindowFlags().Has(kGuiWindowEvenSize)) {
            size -= glm::mod(size, 2.0f);
        }
        window->SetElementSize(size.x, size.y);
    }
}

void GuiWindowResizer::Build() {
    GetMesh().AddQuad({-5.0f, 0.0f, 2.0f, 2.0f}, kGuiBlack);
    GetMesh().AddQuad({0.0f, -5.0f, 2.0f, 0.0f}, kGuiBlack);
}

GuiWindow::GuiWindow(float width, float height, std::string_view title, Flags<GuiWindowFlag> flags)
    : GuiInterface(GuiElementType::kWindow), flags_(flags),
      closeBox_(kCloseBoxSize, kCloseBoxSize, atlas::kCloseBox, GuiPart::kCloseBox) {
    Place({width, height});
    if (!flags.Has(kGuiWindowPlain)) {
        AddDecorations(title);
    }
    if (!flags.Has(kGuiWindowNoBackground)) {
        background_.SetColor(GuiSkin::Get().GetColor(kGuiColorBackground));
        AppendChild(&background_);
    }
}

GuiWindow::~GuiWindow() {
    dying_ = true;
    for (GuiElement& child : GetSubnodes()) {
        delete AsSubwindow(child);
    }
    if (TheGuiInterfaceMgr) {
        TheGuiInterfaceMgr->RemoveElement(this);
    }
}

void GuiWindow::Place(Vector2D size) {
    const Vector2D display = GuiInterfaceMgr::GetDisplaySize();
    const bool plain = flags_.Has(kGuiWindowPlain);
    const Vector2D titleRoom(0.0f, flags_.Has(kGuiWindowTitle) && !plain ? kTitleRoom : 0.0f);
    if (flags_.Has(kGuiWindowFullScreen)) {
        const Point2D position =
            plain ? Point2D(kPlainScreenMargin) : Point2D(kScreenMargin, kScreenMargin - 1.0f) + titleRoom;
        SetElementPosition(position);
        size = display - position - (plain ? kPlainScreenMargin : kScreenMargin);
    } else if (flags_.Has(kGuiWindowCenter)) {
        const Point2D position = glm::floor((display + titleRoom - size) * 0.5f);
        SetElementPosition({position.x, std::max(position.y, titleRoom.y)});
    }
    GuiWindow::SetElementSize(size.x, size.y);
}

void GuiWindow::AddDecorations(std::string_view title) {
    AppendChild(&frame_);
    if (flags_.Has(kGuiWindowTitle)) {
        title_.SetText(title);
        title_.SetFont(Font::Get("font/Title"));
        title_.SetColor(GuiSkin::Get().GetColor(kGuiColorWindowTitle));
        title_.SetTextFlags(kGuiTextClip);
        title_.SetElementPosition(kTitlePosition);
        frame_.AppendChild(&title_);
        if (flags_.Has(kGuiWindowCloseBox)) {
            closeBox_.SetColor(kCloseBoxColor);
            closeBox_.SetTriggerProc([this](GuiElement&) { Close(); });
            frame_.AppendChild(&closeBox_);
        }
    }
    if (flags_.Has(kGuiWindowResizable)) {
        AppendChild(&resizer_);
    }
}

void GuiWindow::SetElementSize(float width, float height) {
    GuiInterface::SetElementSize(width, height);
    frame_.SetElementSize(width, height);
    frame_.PropagateFlags();
    closeBox_.SetElementPosition({width - kCloseBoxSize, kCloseBoxTop});
    const float reserved = flags_.Has(kGuiWindowCloseBox) ? kCloseBoxSize + kBorder : 2.0f * kTitlePosition.x;
    title_.SetElementSize(width - reserved, 0.0f);
    resizer_.SetElementPosition(Point2D(width, height) + kResizerOffset);
    background_.SetElementSize(width, height);
}

void GuiWindow::AddSubwindow(std::unique_ptr<GuiWindow> subwindow) {
    GuiWindow* window = subwindow.release(); // Owned as a child from here on.
    if (window->flags_.Has({kGuiWindowCenter, kGuiWindowFullScreen})) {
        Update();
        window->SetElementPosition(window->GetElementPosition() - GetWorldPosition());
    }
    window->flags_.Set(kGuiWindowSubwindow);
    AppendChild(window);
    if (TheGuiInterfaceMgr) {
        if (TheGuiInterfaceMgr->GetActiveWindow() == this) {
            TheGuiInterfaceMgr->SetActiveWindow(window);
        }
        TheGuiInterfaceMgr->PostEvent(kGuiEventElementAdded, *window);
    }
}

GuiWindow* GuiWindow::GetFirstSubwindow() const {
    for (GuiElement& child : GetSubnodes()) {
        GuiWindow* window = AsSubwindow(child);
        if (window && !window->dying_ && (!window->HasState(kGuiElementHidden) || HasState(kGuiElementHidden))) {
            return window;
        }
    }
    return nullptr;
}

void GuiWindow::DragBy(Vector2D delta) {
    const float top = GetWorldPosition().y;
    delta.y = std::min(std::max(top + delta.y, kHighestTop), GuiInterfaceMgr::GetDisplaySize().y + 1.0f) - top;
    SetElementPosition(GetElementPosition() + delta);
    for (GuiElement& child : GetSubnodes()) {
        if (AsSubwindow(child)) {
            child.SetElementPosition(child.GetElementPosition() - delta);
        }
    }
    // The next move is measured from here, even if no frame is drawn in between.
    Update();
}

void GuiWindow::SetFocusElement(GuiElement* element) {
    if (element == focus_) {
        return;
    }
    if (focus_) {
        focus_->SetStateFlag(kGuiElementFocused, false);
    }
    focus_ = element;
    if (element) {
        element->SetStateFlag(kGuiElementFocused, true);
    }
}

void GuiWindow::MoveFocus(bool forward) {
    Array<GuiElement*> ring;
    for (GuiElement* element = this; element; element = GetNextNode(element)) {
        ring.push_back(element);
    }
    if (!forward) {
        std::ranges::reverse(ring);
    }
    if (const auto current = std::ranges::find(ring, focus_.Get()); current != ring.end()) {
        std::ranges::rotate(ring, current + 1);
    }
    const auto next = std::ranges::find_if(ring, [](const GuiElement* element) {
        return element->HasState(kGuiElementFocusable) && element->IsAvailable();
    });
    if (next != ring.end()) {
        SetFocusElement(*next);
    }
}

bool GuiWindow::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.type == EventType::kKeyDown && event.keyCode == kKeyTab) {
        MoveFocus(!event.modifiers.Has(KeyModifier::kShift));
        return true;
    }
    return event.type != EventType::kKeyUp && focus_ && focus_->HandleKeyboardEvent(event);
}

void GuiWindow::InterfaceTask() {
    if (!TheGuiInterfaceMgr) {
        return;
    }
    if (focus_ && TheGuiInterfaceMgr->GetActiveWindow() == this) {
        focus_->FocusTask();
    }
    TheGuiInterfaceMgr->RunChildTasks(*this, GuiElementType::kWindow);
}

void GuiWindow::PostStateChange() {
    if (TheGuiInterfaceMgr) {
        TheGuiInterfaceMgr->PostEvent(kGuiEventWindowStateChanged, *this);
    }
}

void GuiWindow::Show() {
    GuiInterface::Show();
    PostStateChange();
}

void GuiWindow::Hide() {
    GuiInterface::Hide();
    PostStateChange();
}

void GuiWindow::Enable() {
    GuiInterface::Enable();
    PostStateChange();
}

void GuiWindow::Disable() {
    GuiInterface::Disable();
    PostStateChange();
}

void GuiWindow::Activate() {
    title_.SetColor(GuiSkin::Get().GetColor(kGuiColorWindowTitle));
    GuiInterface::Activate();
}

void GuiWindow::Deactivate() {
    title_.SetColor(GuiSkin::Get().GetColor(kGuiColorWindowTitle) * ColorRGBA(ColorRGB(kInactiveTitleShade), 1.0f));
    GuiInterface::Deactivate();
}

} // namespace C4
