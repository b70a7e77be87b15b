#include "rkCode/gui/element/list/rkGuiPopupMenu.h"

#include "rkCode/gui/rkGuiInterfaceMgr.h"

#include <algorithm>

namespace C4 {
namespace {

constexpr Vector2D kBoxMargin{4.0f, 2.0f};
constexpr float kBoxAlpha = 0.75f;

} // namespace

GuiPopupMenu::GuiPopupMenu(float width, float height, std::shared_ptr<Font> font, float itemHeight)
    : GuiText(GuiElementType::kPopupMenu, {}, std::move(font)), itemHeight_(itemHeight) {
    GuiText::SetElementSize(width, height);
    SetTextFlags(kGuiTextClip);
    box_.UseSkin();
}

GuiPopupMenu::~GuiPopupMenu() {
    CloseList();
}

void GuiPopupMenu::RemoveAllItems() {
    CloseList();
    selection_ = kNoSelection;
    items_.clear();
}

void GuiPopupMenu::SetSelection(int index) {
    index = std::min(index, GetItemCount() - 1);
    if (std::exchange(selection_, index) != index && index >= 0) {
        SetText(items_[index]->GetText());
    }
}

GuiRect GuiPopupMenu::GetBoxArea() const {
    return {-kBoxMargin.x, -kBoxMargin.y, GetWidth() + kBoxMargin.x, GetHeight() + kBoxMargin.y};
}

void GuiPopupMenu::HandleMouseEvent(EventType type, GuiPart, Point2D) {
    if (type == EventType::kMouseDown && TheGuiInterfaceMgr) {
        OpenList();
    }
}

void GuiPopupMenu::OpenList() {
    auto list = std::make_unique<GuiMenuList>(GetWidth(), itemHeight_, GetFont(),
                                              std::max(selection_, GuiMenuList::kNoItem), items_);
    list_ = list.get();
    list->SetTriggerProc([this](GuiElement&) { HandleMenuTrigger(list_->GetSelection()); });
    // The selected row opens over the box, under the pointer that pressed it.
    const float rise = itemHeight_ * static_cast<float>(std::max(selection_, 0));
    list->SetElementPosition(GetWorldPosition() - Vector2D(0.0f, rise));
    TheGuiInterfaceMgr->OpenPopup(std::move(list), true);
}

void GuiPopupMenu::CloseList() {
    if (list_) {
        list_->Close();
    }
}

void GuiPopupMenu::HandleMenuTrigger(int selection) {
    if (selection != selection_) {
        SetSelection(selection);
        Trigger();
    }
}

void GuiPopupMenu::Build() {
    GuiText::Build();
    box_.Clear();
    if (!HasState(kGuiElementNoBox)) {
        const GuiRect area = GetBoxArea();
        const float height = area.bottom - area.top;
        const ColorRGBA color(ColorRGB(GuiSkin::Get().controlColors.normal), std::min(GetFaceAlpha(), kBoxAlpha));
        box_.AddStrip(area, height * 0.5f, height, color, atlas::kPopup);
    }
}

void GuiPopupMenu::Render(RenderList& list) {
    box_.Render(list);
    GuiText::Render(list);
}

} // namespace C4
