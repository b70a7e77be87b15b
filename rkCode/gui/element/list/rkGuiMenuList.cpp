#include "rkCode/gui/element/list/rkGuiMenuList.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "rkCode/gui/element/rkGuiShapes.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/rkGuiMath.h"

#include <cmath>

namespace C4 {
namespace {

constexpr Vector2D kPadding{4.0f, 2.0f};
constexpr float kShortcutGap = 24.0f;
constexpr float kHiliteInset = 2.0f;
constexpr ColorRGBA kBackgroundColor{0.75f, 0.75f, 0.75f, 0.96875f};
constexpr ColorRGBA kSeparatorColor{0.5f, 0.5f, 0.5f, 1.0f};
constexpr ColorRGBA kDisabledTextColor{0.0f, 0.0f, 0.0f, 0.5f};

/// The release of the press that opened the list chooses nothing before this time.
constexpr Milliseconds kChoosingHoldTime = 250;

float MeasureRow(const GuiMenuItem& item, const std::shared_ptr<Font>& font) {
    if (item.GetText().empty()) {
        return 0.0f;
    }
    const GuiText ruler({}, font);
    const std::optional<String> shortcut = item.GetShortcutText();
    return ruler.MeasureText(item.GetText()) + (shortcut ? ruler.MeasureText(*shortcut) + kShortcutGap : 0.0f) +
           2.0f * kPadding.x;
}

} // namespace

GuiMenuItem::GuiMenuItem(std::string_view text, Flags<GuiMenuItemFlag> flags, int shortcutKey)
    : text_(Text::CopyText(text, kGuiMenuItemTextLength)), flags_(flags), shortcutKey_(shortcutKey) {}

std::optional<String> GuiMenuItem::GetShortcutText() const {
    const bool arrow = shortcutKey_ >= kKeyLeft && shortcutKey_ <= kKeyDown;
    if (!TheGuiInterfaceMgr || (!arrow && shortcutKey_ <= ' ')) {
        return std::nullopt;
    }
    using enum GuiMenuKey;
    String text(TheGuiInterfaceMgr->GetMenuKeyText(flags_.Has(GuiMenuItemFlag::kShift) ? kControlShift : kControl));
    if (arrow) {
        constexpr GuiMenuKey kArrows[] = {kLeft, kRight, kUp, kDown};
        text += TheGuiInterfaceMgr->GetMenuKeyText(kArrows[shortcutKey_ - kKeyLeft]);
    } else {
        text += static_cast<char>(shortcutKey_);
    }
    return Text::CopyText(text, kGuiMenuItemTextLength);
}

GuiMenuList::GuiMenuList(float width, float itemHeight, const std::shared_ptr<Font>& font, int selection,
                         const GuiMenuItemList& items)
    : GuiDrawElement(GuiElementType::kMenuList), itemHeight_(itemHeight), selection_(selection),
      initialItem_(selection) {
    for (const auto& item : items) {
        width = std::max(width, MeasureRow(*item, font));
    }
    GuiDrawElement::SetElementSize(width, static_cast<float>(items.size()) * itemHeight + 2.0f * kPadding.y);
    for (const auto& item : items) {
        AddRow(*item, font);
    }
}

template <typename Element, typename... Arguments>
Element& GuiMenuList::AddPart(Point2D position, Arguments&&... arguments) {
    GuiElement& part = *parts_.emplace_back(std::make_unique<Element>(std::forward<Arguments>(arguments)...));
    part.SetElementPosition(position);
    AppendChild(&part);
    return static_cast<Element&>(part);
}

void GuiMenuList::AddRow(const GuiMenuItem& item, const std::shared_ptr<Font>& font) {
    const float y = static_cast<float>(selectable_.size()) * itemHeight_;
    selectable_.push_back(item.IsSelectable());
    if (item.GetText().empty()) {
        AddPart<GuiQuad>({-kPadding.x, y + std::floor(itemHeight_ * 0.5f)}, GetWidth(), 1.0f).SetColor(kSeparatorColor);
        return;
    }
    const ColorRGBA& color = item.IsSelectable() ? kGuiBlack : kDisabledTextColor;
    AddPart<GuiText>({0.0f, y}, item.GetText(), font).SetColor(color);
    if (const std::optional<String> shortcut = item.GetShortcutText()) {
        auto& label = AddPart<GuiText>({GetWidth() - 2.0f * kPadding.x, y}, *shortcut, font);
        label.SetAlignment(GuiAlignment::kRight);
        label.SetColor(color);
    }
}

void GuiMenuList::SetSelection(int index) {
    selection_ = index;
    Rebuild();
}

void GuiMenuList::Close() {
    if (TheGuiInterfaceMgr) {
        TheGuiInterfaceMgr->ForgetElement(this);
    }
}

GuiRect GuiMenuList::GetBackgroundArea() const {
    return GetBounds().Moved(-kPadding);
}

int GuiMenuList::FindItemAt(Point2D point) const {
    const int count = static_cast<int>(selectable_.size());
    const GuiRect rows{-kPadding.x, 1.0f, GetWidth() - kPadding.x, static_cast<float>(count) * itemHeight_};
    if (!rows.Contains(point)) {
        return kNoItem;
    }
    const int index = TruncateToRange((point.y - rows.top) / itemHeight_, count - 1);
    return selectable_[index] ? index : kNoItem;
}

void GuiMenuList::HandleMouseEvent(EventType type, GuiPart, Point2D point) {
    if (const int item = FindItemAt(point); item != selection_) {
        SetSelection(item);
        initialItem_ = kNoItem;
    }
    if (type == EventType::kMouseDown) {
        heldTime_ = kChoosingHoldTime;
        initialItem_ = kNoItem;
    } else if (type == EventType::kMouseUp) {
        HandleRelease();
    }
}

void GuiMenuList::HandleRelease() {
    if (selection_ == kNoItem) {
        Close();
    } else if (heldTime_ >= kChoosingHoldTime && selection_ != initialItem_) {
        const Link<GuiMenuList> alive = this;
        Trigger();
        if (alive) {
            Close();
        }
    }
}

void GuiMenuList::TrackTask(GuiPart, Point2D) {
    heldTime_ = std::min(heldTime_ + TheTimeMgr->GetDeltaTime(), kChoosingHoldTime);
}

void GuiMenuList::Build() {
    const GuiRect area = GetBackgroundArea();
    GetMesh().AddQuad(area, kBackgroundColor);
    GetMesh().AddOutline(area, 1.0f, kGuiBlack);
    if (selection_ != kNoItem) {
        const float top = static_cast<float>(selection_) * itemHeight_;
        GetMesh().AddQuad({area.left + kHiliteInset, top, area.right - kHiliteInset, top + itemHeight_},
                          GuiSkin::Get().GetColor(kGuiColorHilite) * 0.5f);
    }
}

} // namespace C4
