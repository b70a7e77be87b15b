#include "rkCode/entity/navigation/rkNavMeshWindow.h"

#include "platform/engine/interface/EditableTextElement.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/interface/PushButtonElement.h"
#include "platform/engine/interface/TextElement.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/entity/navigation/rkNavMesh.h"

namespace C4 {

NavMeshWindow* TheNavMeshWindow = nullptr;

namespace {

constexpr std::string_view kTitle = "NavMesh Configuration";
constexpr char kShortcutKey = 'N';
constexpr std::string_view kHeadingFont = "font/Heading";
constexpr std::string_view kPlainFont = "font/Gui";

constexpr Point2D kWindowPosition{50.0f, 50.0f};
constexpr Vector2D kWindowSize{260.0f, 480.0f};
constexpr Point2D kFormPosition{10.0f, 10.0f};
constexpr float kRowHeight = 30.0f;
constexpr Vector2D kBoxOffset{170.0f, 10.0f};
constexpr Vector2D kBoxSize{70.0f, 12.0f};
constexpr Point2D kButtonPosition{70.0f, kWindowSize.y - 40.0f};
constexpr Vector2D kButtonSize{120.0f, 25.0f};

} // namespace

NavMeshWindow::NavMeshWindow()
    : Window(kWindowSize, kTitle, {WindowFlag::kTitle, WindowFlag::kCloseBox}), Singleton(TheNavMeshWindow),
      form_(AddChild<Element>(kFormPosition)),
      menuItem_(kTitle, [this] { TheInterfaceMgr->SetActiveWindow(this); }, kShortcutKey, ShortcutKeys::kControlShift) {
    Point2D position(0.0f);
    for (const NavMeshRow& row : kNavMeshRows) {
        AddRow(row, position);
        position.y += kRowHeight;
    }
    form_.AddChild<PushButtonElement>(kButtonPosition, kButtonSize, "Rebuild", Font::Get(kHeadingFont),
                                      [this] { Rebuild(); });
    form_.Disable();

    SetElementPosition(kWindowPosition);
    Hide();
    TheInterfaceMgr->AddElement(*this);
    if (MenuBar* menuBar = TheInterfaceMgr->GetMenuBar(); menuBar && menuBar->IsEnabled()) {
        menuBar->AddToolsItem(menuItem_);
    }
}

void NavMeshWindow::AddRow(const NavMeshRow& row, Point2D position) {
    if (row.kind == NavMeshRow::Kind::kHeading) {
        form_.AddChild<TextElement>(position, row.title, Font::Get(kHeadingFont));
        return;
    }
    const std::shared_ptr<Font> font = Font::Get(kPlainFont);
    form_.AddChild<TextElement>(position, row.title, font);
    auto& box = form_.AddChild<EditableTextElement>(position + kBoxOffset, kBoxSize, NavMeshRow::kMaxTextLength, font);
    box.SetKeyFilter(row.kind == NavMeshRow::Kind::kInteger ? EditableTextElement::NumberKeyFilter
                                                            : EditableTextElement::FloatNumberKeyFilter);
    fields_.push_back({row, box});
}

NavMesh* NavMeshWindow::GetNavMesh() const {
    return mesh_;
}

void NavMeshWindow::SetNavMesh(NavMesh* mesh) {
    mesh_ = mesh;
    if (!mesh) {
        form_.Disable();
        return;
    }
    form_.Enable();
    for (const auto& [row, box] : fields_) {
        box.SetText(row.Show(mesh->GetConfig()));
    }
}

bool NavMeshWindow::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.IsKeyDown(kKeyEscape)) {
        Close();
        return true;
    }
    return Window::HandleKeyboardEvent(event);
}

void NavMeshWindow::Rebuild() {
    const World* world = TheWorldMgr->GetWorld();
    if (!world || !mesh_) {
        return;
    }
    for (const auto& [row, box] : fields_) {
        row.Enter(box.GetText(), mesh_->GetConfig());
    }
    mesh_->Build(*world);
}

} // namespace C4
